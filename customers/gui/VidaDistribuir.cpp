/*
 * Edits the rows of a distribution in a grid and starts the posting once nothing remains. Accepted
 * rows live in d_.Linhas; the row being changed is a copy in edicao_, described by indice_ and
 * editando_, and mostra() redraws the grid from both. Typed cells and F3 choices change only that
 * copy, until gravaEdicao() passes it through GravaLinha, which can refuse it. Before acting on
 * another row, handlers call linhaDepoisDaEdicao(), since posting may shift the rows below.
 */
#include "customers/gui/VidaDistribuir.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Sql.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"

namespace {
TZConnection* redeDistribuir() { return &KvDb->Rede; }
// Today comes from AgoraServidor() as text; the format has to match that text, or the result is an
// invalid date.
QDate hojeDistribuir() { return QDate::fromString(AgoraServidor().DataTexto, QStringLiteral("dd/MM/yyyy")); }
// An invalid date gives an empty cell.
QString dataCurtaDistribuir(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }
}  // namespace

// Both arguments are kept as references and changed in place, so they have to outlive the form.
TVidaDistribuir::TVidaDistribuir(BaixaVida& Baixa, DistribuicaoVida& Distribuicao, QWidget* owner)
    : TForm(owner, QStringLiteral("VidaDistribuir")), b_(Baixa), d_(Distribuicao) {
  setupUi(this);
  SetPosition(poScreenCenter);
  // Enter and Esc have their own actions in DbgPagarTmpKeyDown: Enter steps through the columns
  // and posts at the end, Esc leaves the panel.
  EnterMudaCampo = false;
  EscFechaModal = false;
  DbgPagarTmp->setColumnCount(CColunas);
  DbgPagarTmp->setHorizontalHeaderLabels({QStringLiteral("Vencimento"), QStringLiteral("Valor Previsto"),
                                          QStringLiteral("Pagamento"), QStringLiteral("Valor Pago"),
                                          QStringLiteral("Forma de Pagamento"), QStringLiteral("Nº Documento"),
                                          QStringLiteral("Conta"), QStringLiteral("Documento"), QStringLiteral("Taxa")});
  DbgPagarTmp->horizontalHeader()->setStretchLastSection(true);
  DbgPagarTmp->setColumnWidth(CForma, 150);
  DbgPagarTmp->setColumnWidth(CDocumento, 130);
  DbgPagarTmp->setSelectionMode(QAbstractItemView::SingleSelection);
  SigaDistribuir->setToolTip(QStringLiteral("Executar"));
  OnShow = [this](QObject* s) { FormShow(s); };
  Incluir->OnClick = [this](QObject* s) { IncluirClick(s); };
  Gravar->OnClick = [this](QObject* s) { GravarClick(s); };
  Excluir->OnClick = [this](QObject* s) { ExcluirClick(s); };
  Cancelar->OnClick = [this](QObject* s) { CancelarClick(s); };
  SaidaDistribuir->OnClick = [this](QObject* s) { SaidaDistribuirClick(s); };
  SigaDistribuir->OnClick = [this](QObject* s) { SigaDistribuirClick(s); };
  kv::Eventos(DbgPagarTmp)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DbgPagarTmpKeyDown(s, k, sh); };
  connect(DbgPagarTmp, &QTableWidget::cellChanged, this, kv::protegido([this](int l, int c) { CelulaAlterada(l, c); }));
  // With several instalments the last marked one fills the fields, although its panel is hidden;
  // Marcadas must not be empty then, as last() needs an element.
  const ParcelaVida& p = d_.Multipla ? b_.Marcadas.last() : b_.Parcela();
  PnParcela->setVisible(!d_.Multipla);
  EdValorPrevisto->setText(TextoValorBaixa(p.Valor));
  EdVencimento->setText(p.Vencimento.toString(QStringLiteral("dd/MM/yyyy")));
  EdDocumento->setText(p.Documento);
  EdFormaPagamento->setText(p.Forma);
  DtValorAtual->setText(TextoValorBaixa(d_.Total));
  mostra();
}

void TVidaDistribuir::FormShow(QObject*) { DbgPagarTmp->setFocus(); }

// Returns the user's answer, which ExecutaDistribuicao needs for its questions; callers that only
// give a notice ignore it. Questions are yellow, the rest red.
QString TVidaDistribuir::pergunta(const AvisoBaixa& a) {
  return MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, a.Tipo == QLatin1String("?") ? clYellow : clRed, 0, 0);
}

// Translates the field name in a refusal (AvisoBaixa::Foco) into the column for the cursor,
// whatever its case. An unknown or empty name goes to the paid value.
int TVidaDistribuir::colunaDe(const QString& nome) const {
  const QString n = nome.toUpper();
  if (n == QLatin1String("DATAVENCIMENTO")) return CVencimento;
  if (n == QLatin1String("VALORPREVISTO")) return CPrevisto;
  if (n == QLatin1String("DATAPAGAMENTO")) return CPagamento;
  if (n == QLatin1String("VALORREAL")) return CReal;
  if (n == QLatin1String("FORMAPAGAMENTO")) return CForma;
  if (n == QLatin1String("CLIENTECONTA")) return CConta;
  return CReal;
}

// The grid shows the rows, and the row being edited in its place.
void TVidaDistribuir::mostra() {
  // Filling the cells must not pass for typing: the signals are blocked, and CelulaAlterada also
  // returns while this flag is set.
  mostrando_ = true;
  const QSignalBlocker bloqueio(DbgPagarTmp);
  // Works on a copy, so laying the edited row over it leaves d_.Linhas untouched until the row is
  // posted. A new row goes at the end: with three accepted rows it shows as row 3, counting from
  // 0.
  QList<LinhaDistribuicao> linhas = d_.Linhas;
  if (editando_) {
    if (indice_ >= 0 && indice_ < linhas.size()) linhas[indice_] = edicao_;
    else linhas << edicao_;
  }
  DbgPagarTmp->setRowCount(int(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaDistribuicao& l = linhas[i];
    // The order of this list has to follow the Coluna enum, since t[c] is taken by column number.
    // A paid value not given shows as blank rather than as zero.
    const QStringList t{dataCurtaDistribuir(l.Vencimento), TextoValorBaixa(l.Previsto), dataCurtaDistribuir(l.Pagamento),
                        l.ComReal ? TextoValorBaixa(l.Real) : QString(), l.Forma, l.NumeroDocumento, l.Conta,
                        l.Documento, TextoValorBaixa(l.Taxa)};
    for (int c = 0; c < CColunas; ++c) {
      auto* item = new QTableWidgetItem(t[c]);
      // Document and fee can be read but not typed over.
      if (c == CDocumento || c == CTaxa) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c == CPrevisto || c == CReal || c == CTaxa) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DbgPagarTmp->setItem(i, c, item);
    }
  }
  // Computed from the accepted rows in d_, without the row still being edited. The button
  // therefore stays off while a first new row is only being typed.
  const Currency r = Restante(d_);
  DtValorDistribuir->setText(FormatFloat(QStringLiteral("0.####"), double(r)));
  SigaDistribuir->setEnabled(r == Currency() && !d_.Linhas.isEmpty());
  mostrando_ = false;
}

void TVidaDistribuir::editaLinha(int linha) {
  // Starting again on the same row would overwrite what was typed in edicao_ with the accepted
  // values.
  if (editando_ && indice_ == linha) return;
  if (linha < 0 || linha >= d_.Linhas.size()) return;
  edicao_ = d_.Linhas[linha];
  indice_ = linha;
  editando_ = true;
}

void TVidaDistribuir::CelulaAlterada(int Linha, int Coluna) {
  if (mostrando_) return;
  // The text is read before anything is posted, because posting redraws the grid and replaces its
  // items.
  const QString texto = DbgPagarTmp->item(Linha, Coluna) ? DbgPagarTmp->item(Linha, Coluna)->text() : QString();
  // A new row has index -1 but stands at d_.Linhas.size() in the grid, hence the separate test for
  // it.
  if (editando_ && ((indice_ >= 0 && indice_ != Linha) || (indice_ < 0 && Linha != d_.Linhas.size()))) {
    // Typing into another row posts the row being changed first, as leaving it
    // does: its changes are kept, or refused with the cursor back on it.
    Linha = linhaDepoisDaEdicao(Linha);
    if (Linha < 0) return;
  }
  if (!editando_) editaLinha(Linha);
  if (!editando_) return;
  const QDate hoje = hojeDistribuir();
  AvisoBaixa aviso;
  // A refused number leaves the destination as it was and fills the notice; the redraw below then
  // puts the stored value back in the cell.
  const auto valor = [&](Currency& destino) {
    const NumeroDigitado n = LeNumeroDigitado(texto.trimmed(), LimitesNumero{2, 999999999.99, false});
    if (n.Valido) destino = n.Valor;
    else
      aviso = {TextoNumeroRecusado(SessaoDoPrograma().Apelido(), DbgPagarTmp->horizontalHeaderItem(Coluna)->text(), n),
               kvtextos::kAtencao, QStringLiteral("OK"), QString()};
  };
  switch (Coluna) {
    case CVencimento: edicao_.Vencimento = LeDataDistribuicao(texto); break;
    case CPrevisto: valor(edicao_.Previsto); break;
    case CPagamento:
      aviso = DataPagamentoDigitada(d_.Sessao, edicao_, texto, hoje);
      break;
    case CReal:
      if (texto.trimmed().isEmpty()) {
        edicao_.ComReal = false;
        edicao_.Real = 0;
      } else {
        edicao_.ComReal = true;
        valor(edicao_.Real);
      }
      // Runs only when the value was accepted or cleared, so a refusal is not replaced by a second
      // notice.
      if (aviso.vazio()) aviso = ValorPagoAlterado(edicao_, hoje);
      break;
    case CForma:
    case CConta:
      // Nothing is stored, so mostra() brings back the former form or account; these two change
      // only through escolheF3.
      aviso = {ApelidoLogado + QStringLiteral(", para alterar este campo use [ F3 ] !!!"), kvtextos::kAtencao,
               QStringLiteral("OK"), QString()};
      break;
    case CNumero: edicao_.NumeroDocumento = texto; break;
    default: break;
  }
  // Redrawn before the notice, so the grid behind the message already shows what was kept.
  mostra();
  if (!aviso.vazio()) pergunta(aviso);
  DbgPagarTmp->setFocus();
}

void TVidaDistribuir::escolheF3(int coluna) {
  int l = DbgPagarTmp->currentRow();
  // The choice goes to the row the cursor is on: another row being changed is
  // posted first, never given the form or account chosen for this one.
  if (editando_ && ((indice_ >= 0 && indice_ != l) || (indice_ < 0 && l != d_.Linhas.size()))) {
    l = linhaDepoisDaEdicao(l);
    if (l < 0) return;
    // The row may have moved when the other one was posted, and the cursor has to follow it.
    DbgPagarTmp->setCurrentCell(l, coluna);
  }
  if (!editando_) {
    if (l < 0 || l >= d_.Linhas.size()) return;
    editaLinha(l);
  }
  const bool forma = coluna == CForma;
  const QString escolha =
      forma ? AbreAjudaF3(QStringLiteral("formapag"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                          QString(), QStringLiteral("Formas de Pagamento"), 300, 0, 0, 350, nullptr,
                          QStringLiteral("descricao"), QString(), nullptr)
            : AbreAjudaF3(QStringLiteral("conta"), QStringLiteral("rede"), QStringLiteral("clienteconta"), QString(),
                          QString(), QStringLiteral("Conta Depósito"), 300, 0, 0, 350, nullptr,
                          QStringLiteral("clienteconta"), QString(), nullptr);
  if (!escolha.isEmpty()) {
    if (forma) {
      edicao_.Forma = escolha;
      // A new form can affect other fields of the row, so the rules get the whole edited row; an
      // account is simply stored.
      FormaAlterada(edicao_, d_.Empresa, redeDistribuir());
    } else {
      edicao_.Conta = escolha;
    }
  }
  mostra();
  // Moves on one column but not past the account: from the form (4) to the number (5), while from
  // the account (6) it stays at 6.
  DbgPagarTmp->setCurrentCell(DbgPagarTmp->currentRow(), std::min(coluna + 1, int(CConta)));
}

void TVidaDistribuir::DbgPagarTmpKeyDown(QObject*, int& Key, TShiftState) {
  // Done for each key before it is handled, so an Enter that posts the row finds the paid value
  // already adjusted.
  if (editando_) AjustaPagoAoTeclar(edicao_);
  const int coluna = DbgPagarTmp->currentColumn();
  if (Key == VK_INSERT) {
    Key = 0;
    IncluirClick(this);
  } else if (Key == VK_F3 && (coluna == CForma || coluna == CConta)) {
    Key = 0;
    escolheF3(coluna);
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    SaidaDistribuirClick(this);
  } else if (Key == VK_RETURN) {
    Key = 0;
    // From the account column onwards Enter posts the row and returns to the first column; before
    // it, Enter only moves one column right. Zeroing Key marks the key as handled.
    if (coluna >= CConta) {
      GravarClick(this);
      DbgPagarTmp->setCurrentCell(DbgPagarTmp->currentRow(), 0);
    } else {
      DbgPagarTmp->setCurrentCell(DbgPagarTmp->currentRow(), coluna + 1);
    }
  }
}

void TVidaDistribuir::IncluirClick(QObject*) {
  if (editando_) GravarClick(this);
  // Still editing means that the posting was refused: the new row is not started, or it would
  // overwrite the refused one.
  if (editando_) return;
  edicao_ = NovaLinha(d_, b_, hojeDistribuir());
  indice_ = -1;
  editando_ = true;
  mostra();
  DbgPagarTmp->setFocus();
  DbgPagarTmp->setCurrentCell(DbgPagarTmp->rowCount() - 1, CReal);
}

// On refusal editando_ and edicao_ stay as they are, so the user corrects the same row. On success
// the flag is cleared before the redraw, which then shows only the accepted rows.
bool TVidaDistribuir::gravaEdicao() {
  if (!editando_) return true;
  const AvisoBaixa a = GravaLinha(d_, indice_, edicao_, hojeDistribuir(), redeDistribuir());
  if (!a.vazio()) {
    mostra();
    pergunta(a);
    DbgPagarTmp->setFocus();
    DbgPagarTmp->setCurrentCell(indice_ >= 0 ? indice_ : DbgPagarTmp->rowCount() - 1, colunaDe(a.Foco));
    return false;
  }
  editando_ = false;
  mostra();
  return true;
}

// For example, with row 1 edited and five rows in all, a split into three parts makes seven, and
// the caller's row 3 becomes 3 + (7 - 5) = 5. Rows above the edited one keep their place, and a
// new row is no cause to shift any.
int TVidaDistribuir::linhaDepoisDaEdicao(int Linha) {
  const int editada = editando_ ? indice_ : -1;
  const qsizetype antes = d_.Linhas.size();
  if (!gravaEdicao()) return -1;
  // A card split puts its rows in place of the one posted: the rows after it
  // move down by as many as it added.
  return editada >= 0 && Linha > editada ? Linha + int(d_.Linhas.size() - antes) : Linha;
}

void TVidaDistribuir::GravarClick(QObject*) {
  if (!editando_) return;
  if (!gravaEdicao()) return;
  // Once the accepted rows leave nothing over, saving goes straight on to the posting. As
  // editando_ is already false, SigaDistribuirClick does not call back here.
  if (Restante(d_) == Currency()) SigaDistribuirClick(this);
}

// A new row disappears and an existing one returns to its accepted values, because only the copy
// had been changed.
void TVidaDistribuir::CancelarClick(QObject*) {
  editando_ = false;
  mostra();
}

void TVidaDistribuir::ExcluirClick(QObject*) {
  int l = DbgPagarTmp->currentRow();
  // A new row not yet posted exists only in edicao_, so deleting it amounts to cancelling the
  // edit.
  if (editando_ && indice_ < 0 && l == d_.Linhas.size()) {
    CancelarClick(this);
    return;
  }
  // Another row being changed is posted first (its checks, the posting left
  // for "&Siga"): deleting this one never drops what the user typed over that.
  if (editando_ && indice_ != l) {
    l = linhaDepoisDaEdicao(l);
    if (l < 0) return;
  }
  editando_ = false;
  ExcluiLinha(d_, l);
  mostra();
}

void TVidaDistribuir::SaidaDistribuirClick(QObject*) { SetModalResult(mrCancel); }

void TVidaDistribuir::SigaDistribuirClick(QObject*) {
  // A row being edited is posted first, as "&Gravar" posts it (its checks, and
  // the posting after it when nothing remains): the posting takes the rows as
  // the grid shows them, never a row as it was before the user typed over it.
  if (editando_) {
    GravarClick(this);
    return;
  }
  // Tested again because this is reached from GravarClick too, not only from the button that
  // mostra() enables.
  if (Restante(d_) != Currency() || d_.Linhas.isEmpty()) return;
  const ResultadoDistribuicao r =
      ExecutaDistribuicao(b_, d_, [this](const AvisoBaixa& a) { return pergunta(a); }, redeDistribuir());
  // The form closes with mrOk only when the posting was stored; otherwise it stays open with its
  // rows, and a notice is shown if there is one.
  if (r.Gravada) {
    SetModalResult(mrOk);
    return;
  }
  if (!r.Aviso.vazio()) pergunta(r.Aviso);
  DbgPagarTmp->setFocus();
}
