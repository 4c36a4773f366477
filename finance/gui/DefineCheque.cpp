/*
 * Lets the user place the items of a cheque by dragging labels over a model, with one layout for
 * each bank. AssimilaBanco loads the chosen bank's layout into layout_ and moves the labels to it;
 * the mouse handlers behind eventFilter then change only the labels and set alterado_. GravaBanco
 * copies the label positions back into layout_ and stores them. While alterado_ is set, choosing
 * another bank or closing asks whether to save first.
 */
#include "finance/gui/DefineCheque.h"

#include <QMouseEvent>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "finance/gui/ChequeImpressao.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"

TDefineCheque::TDefineCheque(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("DefineCheque")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EscFechaModal = true;
  kv::Eventos(Gravar)->OnClick = [this](QObject*) { GravaBanco(); };
  kv::Eventos(Imprimir)->OnClick = [this](QObject*) { ImprimirClick(); };
  kv::Eventos(Saida)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(BtAjuda)->OnClick = [](QObject*) { ChamaAjuda(QStringLiteral("COMOUSAR"), QString()); };
  kv::Eventos(BtAjuda)->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int, int) {
    if (b == mbRight) ChamaAjuda(BtAjuda->objectName(), QString());
  };
  OnKeyDown = [](QObject*, int& Key, TShiftState) {
    if (Key != VK_F1) return;
    Key = 0;
    ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
  };
  OnClose = [this](QObject* s, TCloseAction& a) { fecha(s, a); };
  for (int i = 0; i < ItensCheque; ++i) {
    QLabel* l = Item(ItemCheque(i));
    // The labels have no handlers of their own, so their mouse events reach this form through the
    // filter. Tracking delivers moves with no button pressed, which the edge cursor and the
    // position display need.
    l->installEventFilter(this);
    l->setMouseTracking(true);
  }
  ModeloCheque->installEventFilter(this);
  ModeloCheque->setMouseTracking(true);
  NomeBanco->addItems(BancosCheque(Sessao.Rede));
  // The activated signal comes only from a choice by the user, so selecting a bank in code does
  // not ask anything. When it arrives the list already shows the new bank, but layout_ still holds
  // the previous one, and that is the layout GravaBanco saves before AssimilaBanco replaces it.
  QObject::connect(NomeBanco, &QComboBox::activated, this, [this](int) { kv::guarded([this] {
    if (alterado_ && MostraMensagem(Sessao.Apelido() + QStringLiteral(", O Lay-Out foi Alterado deseja grava-lo ?"),
                                    QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
      GravaBanco();
    AssimilaBanco();
  }); });
}

TDefineCheque::~TDefineCheque() = default;

QLabel* TDefineCheque::Item(ItemCheque I) const {
  // The order must follow the values of ItemCheque, because the same index also selects the entry
  // in layout_.Posicoes.
  QLabel* const itens[ItensCheque] = {Valor, Extenso1, Extenso2, Nominal, Cidade, Dia, Mes, Ano};
  return itens[int(I)];
}

// An empty or unknown account opens the designer on the bank already selected in the list. An
// account whose bank is not in the list gives a message and the designer does not open.
void TDefineCheque::MostraConfiguracaoCheque(const QString& Conta) {
  if (!Conta.isEmpty()) {
    bool existe = false;
    const QString banco = BancoDaConta(Sessao.Rede, Conta, &existe);
    if (existe) {
      // The match is on the whole name and is case-sensitive, as findText does by default.
      const int i = NomeBanco->findText(banco);
      if (i < 0) {
        MostraMensagem(Sessao.Apelido() + QStringLiteral(", o nome do banco [") + banco +
                           QStringLiteral("] associado a Conta [") + Conta +
                           QStringLiteral("] não Existe. Verifique na Tabela de Conta Corrente."),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        return;
      }
      NomeBanco->setCurrentIndex(i);
    }
  }
  // Needed even after setCurrentIndex, which does not trigger the handler that loads a layout.
  AssimilaBanco();
  ShowModal();
}

void TDefineCheque::AssimilaBanco() {
  layout_ = LeLayoutCheque(Sessao.Rede, NomeBanco->currentText(), true);
  for (int i = 0; i < ItensCheque; ++i) Item(ItemCheque(i))->move(layout_.Posicoes[size_t(i)].Left, layout_.Posicoes[size_t(i)].Top);
  LbAtualizado->setText(QStringLiteral("Atualizado em ") + layout_.Atualizado);
  alterado_ = false;
}

void TDefineCheque::GravaBanco() {
  // With no stored layout found for the bank there is nothing to update, so the save ends without
  // a message.
  if (!layout_.Achado) return;
  const LayoutCheque lido = layout_;  // as the designer read it: the save writes what moved since
  for (int i = 0; i < ItensCheque; ++i) {
    const QLabel* l = Item(ItemCheque(i));
    // The top comes before the left: a label at x 120 and y 40 is kept as {40, 120}.
    layout_.Posicoes[size_t(i)] = {l->y(), l->x()};
  }
  QString erro;
  if (!GravaLayoutCheque(Sessao, layout_, lido, &erro)) {
    MostraMensagem(QStringLiteral("O Lay-Out não foi gravado: ") + erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"),
                   0, clRed, 0, 0);
    return;
  }
  // Reading the layout back makes the next save compare against what is now stored, and gives the
  // label its new update mark.
  layout_ = LeLayoutCheque(Sessao.Rede, layout_.Banco, false);
  LbAtualizado->setText(QStringLiteral("Atualizado em ") + layout_.Atualizado);
  alterado_ = false;
}

void TDefineCheque::ImprimirClick() {
  // Saves without asking, because the print takes its positions from layout_ and not from the
  // labels on screen.
  GravaBanco();
  ConteudoCheque c{Valor->text(), Nominal->text(), Cidade->text(), Dia->text(), Mes->text(), Ano->text(),
                   {Extenso1->text(), Extenso2->text()}};
  MostraChequeImpressao(this, c, layout_);
}

void TDefineCheque::Arrasta(ItemCheque I, int Dx, int Dy) {
  QLabel* l = Item(I);
  // Keeps the label's corner at least 10 pixels inside the right and bottom edges: in a model 600
  // wide, x 585 moved by 20 stops at 590. The inner max keeps the upper bound from falling below
  // zero, which std::clamp does not allow.
  const int x = std::clamp(l->x() + Dx, 0, std::max(0, ModeloCheque->width() - 10));
  const int y = std::clamp(l->y() + Dy, 0, std::max(0, ModeloCheque->height() - 10));
  l->move(x, y);
  alterado_ = true;
  PosicaoObjeto->setText(QStringLiteral("( %1 , %2 )").arg(x).arg(y));
}

bool TDefineCheque::eventFilter(QObject* Objeto, QEvent* Evento) {
  if (auto* m = dynamic_cast<QMouseEvent*>(Evento)) {
    if (Objeto == ModeloCheque) return eventoDoModelo(m);
    for (int i = 0; i < ItensCheque; ++i)
      if (Objeto == Item(ItemCheque(i))) return eventoDoItem(Item(ItemCheque(i)), i, m);
  }
  return TForm::eventFilter(Objeto, Evento);
}

bool TDefineCheque::eventoDoItem(QLabel* l, int Indice, QMouseEvent* m) {
  // Screen coordinates are used because the label moves under the pointer, which would shift
  // positions measured inside it.
  const QPoint p = m->globalPosition().toPoint();
  if (m->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
    // A drag starts: the layout changed; at the right edge the label narrows.
    alterado_ = true;
    // Narrowing or dragging is decided once, at the press, and holds until the button is released.
    estreitando_ = NaBordaCheque(m->position().toPoint().x(), l->width());
    if (!estreitando_) l->setCursor(Qt::ClosedHandCursor);
    pega_ = p;
    return true;
  }
  if (m->type() == QEvent::MouseMove) {
    Status->setText(QStringLiteral("Em Foco -> ") + l->toolTip());
    if (!(m->buttons() & Qt::LeftButton)) {
      l->setCursor(NaBordaCheque(m->position().toPoint().x(), l->width()) ? Qt::SplitHCursor : Qt::ArrowCursor);
      PosicaoObjeto->setText(QStringLiteral("( %1 , %2 )").arg(l->x()).arg(l->y()));
    } else if (estreitando_) {
      // One pixel narrower for each move left of the edge.
      if (m->position().toPoint().x() < l->width() - 3) l->resize(std::max(4, l->width() - 1), l->height());
    } else {
      // Each move applies only the step since the last one: from (300, 200) to (312, 195) the
      // label shifts by 12 and -5. The reference point then advances, even where Arrasta held the
      // label at an edge.
      Arrasta(ItemCheque(Indice), p.x() - pega_.x(), p.y() - pega_.y());
      pega_ = p;
    }
    return true;
  }
  if (m->type() == QEvent::MouseButtonRelease) {
    estreitando_ = false;
    l->setCursor(Qt::ArrowCursor);
    return true;
  }
  return false;
}

// Only the right button's press is consumed; the other events return false and go on to the model
// itself.
bool TDefineCheque::eventoDoModelo(QMouseEvent* m) {
  if (m->type() == QEvent::MouseMove && !(m->buttons() & Qt::LeftButton))
    ModeloCheque->setCursor(NaBordaCheque(m->position().toPoint().y(), ModeloCheque->height()) ? Qt::SplitVCursor
                                                                                               : Qt::ArrowCursor);
  if (m->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) alterado_ = true;
  if (m->type() == QEvent::MouseButtonPress && m->button() == Qt::RightButton) {
    kv::guarded([this] { ChamaAjuda(ModeloCheque->objectName(), QString()); });
    return true;
  }
  return false;
}

// Any answer but "SIM" discards the changes, and the close goes ahead in either case because the
// action is left as it came.
void TDefineCheque::fecha(QObject*, TCloseAction&) {
  if (alterado_ && MostraMensagem(Sessao.Apelido() + QStringLiteral(", O Lay-Out foi Alterado deseja grava-lo ?"),
                                  QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
    GravaBanco();
  alterado_ = false;
}
