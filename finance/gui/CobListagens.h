#pragma once
// The prints of the debt collection screen: the synthetic listing of the debts
// (the listing table's rows with phones and corrected values), the analytic
// listing (each debt of the list with its customer's occurrences), the receipt
// of one debt, and the debit notice's template "cobrancaavisodedebito.fr3", a
// report definition built into the program over the template pool (Frx01 the
// customer's debts, Frx02 the user's seller row, Frx03 the company).
#include <QString>
#include <memory>

#include "finance/CobraImpressao.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorio.h"
#include "reports/ImpGenerico04.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

// The heading of the collection listings: the company logo, the listing's
// title, the company's name and the filter's description.
struct TitulosCobranca {
  QImage Logo;
  QString Principal, Secundario, Terciario;
};

class TListagemSinteticaCobranca : public TFormularioImpressao {
public:
  // Dados: the listing table of the workstation (Tmp); Moeda: the currency's symbol.
  TListagemSinteticaCobranca(TZConnection* Dados, const QString& Tabela, const TitulosCobranca& T,
                             const QString& Moeda);
  TRLReport* Relatorio() override { return relatorio_.get(); }
  void FormClose() override { RecPagTp.Close(); }
  TZQuery RecPagTp;
  TDataSource DsRecPagTp{&RecPagTp};

private:
  std::unique_ptr<TRLReport> relatorio_;
};

class TListagemAnaliticaCobranca : public TFormularioImpressao {
public:
  // Lista and Parametros: the debts list's statement; each debt's customer's
  // occurrences (live and archived) are read as it prints.
  TListagemAnaliticaCobranca(TZConnection* Rede, const QString& Lista, const ParametrosSql& Parametros,
                             const TitulosCobranca& T);
  TRLReport* Relatorio() override { return forma_.Relatorio.get(); }
  void FormClose() override {
    ArqCobranca.Close();
    Ocorreu.Close();
  }
  TZQuery ArqCobranca, Ocorreu;
  TDataSource DsArqCobranca{&ArqCobranca}, DsOcorreu{&Ocorreu};
  const TImpGenerico04& Forma() const { return forma_; }

private:
  TImpGenerico04 forma_;
  TZConnection* rede_;
};

class TReciboCobranca : public TFormularioImpressao {
public:
  TReciboCobranca(const ReciboCobranca& R, const QImage& Logo, const QString& Empresa, const QString& Endereco1,
                  const QString& Endereco2);
  TRLReport* Relatorio() override { return relatorio_.get(); }

private:
  std::unique_ptr<TRLReport> relatorio_;
};

// Registers the debit notice's template (done before its first print).
void RegistraModeloAvisoDebito();
