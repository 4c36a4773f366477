#pragma once
// The distribution of one payment in the account centre: over one instalment
// (its value split into parts paid now and new instalments) or over several
// marked instalments (all settled by the rows of the payment). The rows are a
// value the panel edits and these rules check; each change is mirrored in the
// workstation's work table ("temppagar" + workstation number). The posting
// writes every row in one transaction, after reading the instalments again
// under a row lock.
#include <QDate>
#include <QList>
#include <QString>

#include "customers/VidaBaixaRegras.h"

// One row of the payment grid: a part paid now (with a payment date) or a new
// instalment to be paid later.
struct LinhaDistribuicao {
  QDate Vencimento;
  Currency Previsto;
  QDate Pagamento;
  bool ComReal = false;  // the paid value is set (else null)
  Currency Real;
  QString Forma;
  QString NumeroDocumento;
  QString Conta;
  QString Documento;
  Currency Taxa;
  QString TipoLancamento = QStringLiteral("NORMAL");
  bool DaDivisao = false;  // made by a card split: not split again
};

// The distribution in progress.
struct DistribuicaoVida {
  SessaoPrograma Sessao;  // the settlement's: the workstation's work table, the user
  bool Multipla = false;
  QString Empresa;                  // the company its rows are posted in (the first marked instalment's)
  Currency Total;                   // "Valor Atual": the total to distribute
  QList<Currency> ValoresMarcados;  // multiple: each marked instalment's updated value
  QList<LinhaDistribuicao> Linhas;
};

// Opens the distribution of B: of its first instalment (single, the total the
// amount the single panel holds) or of every marked instalment at its updated
// value (multiple; B.TotalMarcado takes the total). Empties the work table.
DistribuicaoVida AbreDistribuicao(BaixaVida& B, bool Multipla, const QDate& Hoje);
// The work table of the session's workstation.
QString TabelaDistribuicao(const SessaoPrograma& Sessao);

// The remaining value ("Distribuir Valor"): never below 0.
Currency Restante(const DistribuicaoVida& D);
// A new row with its defaults.
LinhaDistribuicao NovaLinha(const DistribuicaoVida& D, const BaixaVida& B, const QDate& Hoje);
// A key in the grid: a paid value above the forecast becomes the forecast.
void AjustaPagoAoTeclar(LinhaDistribuicao& L);
// A date typed in the grid (dd/mm/yy or dd/mm/yyyy; a two-digit year from 50 is
// of the last century): the day's or month's first place may be blank (" 5/12/26"
// is the 5th); a date typed in part is invalid.
QDate LeDataDistribuicao(const QString& Texto);
// The payment date typed: a refusal (the date is cleared), or the date stored
// with the paid value it implies.
AvisoBaixa DataPagamentoDigitada(const SessaoPrograma& Sessao, LinhaDistribuicao& L, const QString& Texto,
                                 const QDate& Hoje);
// The paid value changed: the notice of the change when it exceeds the forecast.
AvisoBaixa ValorPagoAlterado(LinhaDistribuicao& L, const QDate& Hoje);
// The form changed: the row takes the receiving account of the form of the
// distribution's company (Empresa).
void FormaAlterada(LinhaDistribuicao& L, const QString& Empresa, TZConnection* Rede);
// The checks before a row of the company Empresa is stored; the row's card fee.
AvisoBaixa ChecaLinha(const SessaoPrograma& Sessao, LinhaDistribuicao& L, const QString& Empresa, const QDate& Hoje,
                      TZConnection* Rede);
// Stores a row (Indice -1: a new one): checked, split into the card's
// instalments when its form says so (rows of a split are not split again), the
// work table written again. The refusal when the row was not stored.
AvisoBaixa GravaLinha(DistribuicaoVida& D, int Indice, LinhaDistribuicao L, const QDate& Hoje, TZConnection* Rede);
void ExcluiLinha(DistribuicaoVida& D, int Indice);

// One instalment distributed from the single panel: the total typed there is
// refused when it is no amount, or when it is below the instalment's updated
// value (less an accepted discount, as the panel would settle it), since its
// rows replace the instalment and what they leave out would no longer be owed.
AvisoBaixa TotalDistribuirRecusado(const BaixaVida& B, TZConnection* Rede);

struct ResultadoDistribuicao {
  bool Gravada = false;
  AvisoBaixa Aviso;  // why it was not stored (empty when the user said no)
  Currency Pago;     // total paid now
};
// Asks whether to distribute now, then posts the rows and the settlement of
// the marked instalments in one transaction; then logs, receipt rows and the
// receipts.
ResultadoDistribuicao ExecutaDistribuicao(BaixaVida& B, DistribuicaoVida& D, const PerguntaBaixa& Pergunta,
                                          TZConnection* Rede);
