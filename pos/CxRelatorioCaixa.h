#pragma once
// The till-closing report of a period ("Fechamento de Caixa"): the till
// movements by form of payment and by seller, the sales, service orders and
// production orders with their items and payments, the documents left without
// payment and the NFC-e left offline or pending, gathered into the
// workstation's report table (tempfimdia<machine>, rows by Tipo: "C" forms, "E"
// sellers, "G" documents and their total lines, "I" items, "D" the period's
// discount, "N" NFC-e lines) and a scratch payments table, then printed through
// the template "fechamentocaixa07062019.fr3" over the template pool's datasets.
#include <QString>
#include <functional>

class TZConnection;
class TZQuery;
struct SessaoCaixa;

// Where a run shows its progress; empty functions are skipped.
struct ProgressoRelatorio {
  std::function<void(int Maximo)> Maximo;
  std::function<void()> Avanca;
};

struct FiltroRelatorioCaixa {
  QString Empresa;               // empty: all companies
  QString Operador;              // empty: all users
  QString Caixa;                 // till number; empty: all tills
  QString Inicio, Fim;           // dd/mm/yyyy hh:nn
  QString SistemaAtivo;          // the active system's name
  bool Vendas = false;           // "Mostre as vendas"
  bool Produtos = false;         // "Mostre os Produtos e Serviços"
  bool Os = false;               // "Mostre as Ordem de Serviço com pagamento"
  bool Op = false;               // "Mostre as Ordem de Produção com pagamento"
  bool SemPagamento = false;     // "Mostre OS,OP,VN sem pagamento"
  bool MostrePagamento = false;  // "Mostre pagamentos referentes Os,Op,Vn "
  bool Detalhado = true;         // one payments line per payment (else per document and form)
  QString DataSemPagamento;      // dd/mm/yyyy: documents without payment from this date on
  bool UsarEmissao = false;      // sales chosen by their issue date-time
  QString Exporta;               // export target of the template run; empty: preview
};

// Opens on Consulta the NFC-e of any date left with the authorisation state
// ("NFCEOFFLINE", "Pendente Autorização") of the company and till given (empty:
// all): numero, cliente and ambiente, by sale number, read on Rede.
void AbreNfceNaoAutorizadas(TZConnection* Rede, TZQuery& Consulta, const QString& Empresa, const QString& Caixa,
                            const QString& Autorizacao);

// The template's file name.
QString ModeloRelatorioCaixa();
// Registers our template under that name (once).
void RegistraModeloRelatorioCaixa();

// The report works in the session given: it reads on its shared connection,
// fills its workstation's report table on its work connection and the payments
// table on its local one, and tells its user when nothing was found.
// Fills the report table and creates the payments table (returned by name).
QString ColetaRelatorioCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                             const ProgressoRelatorio& Progresso = {});
// Opens the template pool's datasets Frx01 to Frx20 over the report table and
// the payments table (the pool must exist).
void AbreDadosRelatorioCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                             const QString& TabelaPagamentos);

// The whole report: collects, opens the datasets and runs the template, or
// tells the user that nothing was found. AoMostrar runs right before the
// template shows (the dialog minimises itself there).
void MontaRelatorioCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                         const ProgressoRelatorio& Progresso = {}, const std::function<void()>& AoMostrar = {});
