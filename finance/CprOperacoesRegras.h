#pragma once
// The rules of the accounts screen's operations on several entries that need
// neither a window nor the database: the kinds written by an apportionment and
// a distribution, the copies of a clone (dates, amounts, documents, numbering),
// the selection and completion of a bulk settlement, and the checks of a
// commission.
#include <QDate>
#include <QList>
#include <QString>

#include "platform/KvCurrency.h"

// ---- Apportionment and distribution

// The settled code of a kind: "3" for "1" and "3", "4" for "2" and "4", "6" for
// "5" and "6"; any other code as it is.
QString TipoQuitado(const QString& Tipo);
// The open code of a kind: "1" for "1" and "3", "2" for "2" and "4", "5" for "5"
// and "6"; any other code as it is.
QString TipoEmAberto(const QString& Tipo);
// The kind of a distribution's payment by the entry's kind: settled when it
// carries a paid amount (commissions always settled), else open.
QString TipoPagamentoDistribuicao(const QString& TipoEntrada, double ValorReal);
// Whether a kind is a commission ("5" or "6").
bool TipoComissao(const QString& Tipo);
// The group code of a distribution's settled entry ("DT-00000012/a0{M}$" gives
// "DT-00000012/a0").
QString GrupoDistribuicao(const QString& DocumentoAuxiliar);
// The amount a scratch row's kind takes on a list with a paid amount: list 1
// gives "3", 2 gives "4", 5 gives "6"; otherwise the list's own code.
QString TipoLinhaDistribuicao(int Lista, double ValorReal);

// The widths of the scratch grid's visible columns, in pixels of a grid
// Largura wide: the per-cent of each column by mode and by whether the
// company column shows, never narrower than its title (Titulos: their widths).
QList<int> LargurasDistribuicao(bool Rateio, bool Empresa, int Largura, const QList<int>& Titulos);

// ---- Cloning

struct PedidoClone {
  int Quantidade = 0;
  bool TemJuros = false;
  double Juros = 0;          // per cent per copy
  int Dias = 0;              // the day step (0: the month step)
  bool IncrementarDocumento = false, IncrementarEmissao = false;
  bool Numerar = false;      // "financeironumerarclone"
};
struct OrigemClone {
  QString Documento, NumeroDocumento, Historico, Tipo;
  QDate Emissao, Vencimento;
  Currency Previsto;
};
struct CopiaClone {
  QString Documento, NumeroDocumento, Historico, Tipo;
  QDate Emissao, Vencimento;
  Currency Previsto;
};
// The copies of an entry, in order: due (and issue) dates a number of days or
// a calendar month apart (the entry's day kept, or the month's last day), the
// amount compounded by the interest and rounded to the cent, the document with
// "-C" and the copy's number cut to 20 characters, the cheque number counted
// up, the numbering "005/012" after the history; each copy open, of the entry's
// family.
QList<CopiaClone> CopiasClone(const OrigemClone& O, const PedidoClone& P);
// The date of the month step: Base moved Meses months, on Dia or the month's
// last day when it has no such day.
QDate MesSeguinteClone(const QDate& Base, int Meses, int Dia);
// Whether the entry's document asks before cloning (longer than 17 characters).
bool DocumentoCloneLongo(const QString& Documento);

// ---- Bulk settlement

struct PedidoBaixaMultipla {
  QString Tipo;  // "1", "2" or "5"
  // The dates as typed (dd/mm/yyyy; an empty mask is blank).
  QString InicioVencimento, FimVencimento, Pagamento;
  QString Empresa, FormaPagamento, Documento, Cliente, Atividade;
  bool Conciliado = false;
  QString Conta, TipoLancamento, Forma;
};
// The first refusal of a bulk settlement's fields (the text after the user's
// name and the field to focus), or an empty text; Inicio, Fim and Pagamento
// take the dates read (Pagamento invalid: each row at its own due date).
struct RecusaBaixaMultipla {
  QString Texto, Foco;
};
// The last pay date a settlement from a bank's return takes: the next working day
// after today (a bank credits today's payments up to then), so the Monday after a
// Friday, a Saturday or a Sunday. A settlement typed by hand takes none after today.
QDate UltimoDiaPagamento(const QDate& Hoje);
RecusaBaixaMultipla ConfereBaixaMultipla(const PedidoBaixaMultipla& P, const QDate& Hoje, QDate& Inicio, QDate& Fim,
                                         QDate& Pagamento);
// The person lookup of the bulk settlement, by the kind: the customers' trade
// names for "2", the sellers' names for "5", the suppliers' trade names otherwise;
// a choice takes the focus on to the activity ("2") or to the payment date.
struct ListaPessoaBaixa {
  QString Tabela, Coluna;
  bool VaiParaAtividade = false;
};
ListaPessoaBaixa ListaPessoaBaixaMultipla(const QString& Tipo);
// The settled kind of a bulk settlement: "4" for "2", "3" for "1", "6" for "5".
QString TipoBaixaMultipla(const QString& Tipo);

// ---- Commission

struct ComissaoDigitada {
  QString Conciliado, ClienteConta, Cliente, TipoLancamento, FormaPagamento, CustoSecundario, CustoPrincipal;
  QDate Documento, Vencimento, Pagamento;
  Currency Previsto, Real, Base;
};
// The first failing check of a commission before it is posted: the text (after
// the user's name) and the control to focus; an empty text when it may post.
struct RecusaComissao {
  QString Texto, Foco;
};
RecusaComissao ConfereComissao(const ComissaoDigitada& C, const QDate& Hoje);
// The commission of a rate on a base, rounded to the cent.
Currency ComissaoSobreBase(Currency Base, double Percentual);
// A payment date typed with a two-digit year completed to 20yy ("15/03/24" to
// "15/03/2024"); a four-digit year as typed.
QString AnoCompletoComissao(const QString& Texto);
// A date typed in a commission's field (a two-digit year as 20yy): invalid when the
// field is wholly empty or what is typed is no date; DataNaoDigitada tells the two
// apart, so a date typed in part ("_5/06/2026") is refused, never taken for none.
QDate DataDigitadaComissao(const QString& Texto);
