#pragma once
// The printed listings of the accounts screen: the list layouts over the
// listing work table (synthetic, without wrapping, with history, collection
// roll, analytic), the issued slips over the list itself, the cheque copy,
// the custody simulation and the duplicates on the pre-printed form. Each is
// a print form that owns its report and the datasets it reads; the caller
// hands it to the Fortes runner (ExecutaFormularioFortes).
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

#include "finance/CprArqRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "reports/NotaFatura.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TImpGenerico03;


// A column of a list layout: caption, width, field and how it prints.
struct ColunaListaCpr {
  QString Titulo;
  double Largura = 60;
  QString Campo;
  kv::rel::Alinhamento Alinha = kv::rel::Alinhamento::Esquerda;
  bool Cresce = false;  // the text wraps and the row grows
  QString Mascara;
  QString FormatoData;  // a date column's display ("dd/mm/yy"); empty: the field's own
};
struct TotalListaCpr {
  QString Rotulo, Campo;
};
struct DefinicaoListaCpr {
  QString Titulo1, Titulo2, Titulo3;
  QImage Logo;
  QList<ColunaListaCpr> Colunas;
  QList<TotalListaCpr> Totais;
  bool Historico = false;  // the history memo under each row
  bool Corta = false;      // no text wraps: the band keeps its height
  double Fonte = 7;
};

// The company name and logo of the heading: the ticked company's, else the
// settings'.
struct CabecalhoCpr {
  QString Nome;
  QImage Logo;
};
CabecalhoCpr LeCabecalhoCpr(const SessaoFinanceiro& S, const QString& Empresa);

// The columns and totals of a built-in layout ("CprSintetico",
// "CprSinteticoSemQuebrar", "CprHistorico", "CprCobranca",
// "CprBoletosEmitidos") for the kind on display.
DefinicaoListaCpr DefinicaoListagemCpr(const QString& Layout, TipoConta Tipo, const QString& TituloRelatorio,
                                       const QString& Moeda);
// The cheque copy's columns.
DefinicaoListaCpr DefinicaoCopiaCheque(const QString& Moeda);
// The custody simulation's columns.
DefinicaoListaCpr DefinicaoCustodia();

// A list form over a dataset it owns (a query on the given connection).
class TFormularioListaCpr : public TFormularioImpressao {
public:
  TFormularioListaCpr(TZConnection* Conexao, const DefinicaoListaCpr& Definicao);
  TRLReport* Relatorio() override { return relatorio_.get(); }
  void FormClose() override { Dados.Close(); }
  TZQuery Dados;
  TDataSource Fonte{&Dados};

private:
  std::unique_ptr<TRLReport> relatorio_;
};
// Builds the report of a definition over a data source.
std::unique_ptr<TRLReport> RelatorioListaCpr(const DefinicaoListaCpr& D, TDataSource* Dados);

// The analytic listing on the small generic list form: three lines per entry.
class TFormularioAnaliticaCpr : public TFormularioImpressao {
public:
  TFormularioAnaliticaCpr(TZConnection* Conexao, TipoConta Tipo, const CabecalhoCpr& Cabecalho,
                          const QString& TituloRelatorio, const QString& Titulo3, const QString& Moeda);
  ~TFormularioAnaliticaCpr() override;
  TRLReport* Relatorio() override;
  void FormClose() override { Dados.Close(); }
  TZQuery Dados;
  TDataSource Fonte{&Dados};
  std::unique_ptr<TImpGenerico03> Forma;
};

// The cheque copy of the rows in the workstation's listing work table: the
// heading names the number, amount, account and payee given; previewed.
void ImprimeCopiaCheque(const SessaoFinanceiro& S, const QString& Numero, const QString& Valor,
                        const QString& Favorecido, const QString& Conta, const QString& Empresa);

// Registers the program's own templates of the accounts' listings, the
// totals per party and month and the customer's full invoice.
void RegistraModelosContas();
