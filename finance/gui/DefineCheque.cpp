#include "finance/gui/DefineCheque.h"

#include <QMouseEvent>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "finance/gui/ChequeImpressao.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"

TDefineCheque::TDefineCheque(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("DefineCheque")), Sessao(S ? *S : SessaoFinanceiroDoPrograma()) {
  setupUi(this);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EscFechaModal = true;
  kv::Eventos(Gravar)->OnClick = [this](QObject*) { GravaBanco(); };
  kv::Eventos(Imprimir)->OnClick = [this](QObject*) { ImprimirClick(); };
  kv::Eventos(Saida)->OnClick = [this](QObject*) { Close(); };
  OnClose = [this](QObject* s, TCloseAction& a) { fecha(s, a); };
  for (int i = 0; i < ItensCheque; ++i) {
    QLabel* l = Item(ItemCheque(i));
    l->installEventFilter(this);
    l->setMouseTracking(true);
    l->setCursor(Qt::OpenHandCursor);
  }
  NomeBanco->addItems(BancosCheque(Sessao.Rede));
  QObject::connect(NomeBanco, &QComboBox::activated, this, [this](int) { kv::guarded([this] {
    if (alterado_ && MostraMensagem(Sessao.Apelido() + QStringLiteral(", O Lay-Out foi Alterado deseja grava-lo ?"),
                                    QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
      GravaBanco();
    AssimilaBanco();
  }); });
}

TDefineCheque::~TDefineCheque() = default;

QLabel* TDefineCheque::Item(ItemCheque I) const {
  QLabel* const itens[ItensCheque] = {Valor, Extenso1, Extenso2, Nominal, Cidade, Dia, Mes, Ano};
  return itens[int(I)];
}

void TDefineCheque::MostraConfiguracaoCheque(const QString& Conta) {
  if (!Conta.isEmpty()) {
    bool existe = false;
    const QString banco = BancoDaConta(Sessao.Rede, Conta, &existe);
    if (existe) {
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
  if (!layout_.Achado) return;
  for (int i = 0; i < ItensCheque; ++i) {
    const QLabel* l = Item(ItemCheque(i));
    layout_.Posicoes[size_t(i)] = {l->y(), l->x()};
  }
  QString erro;
  if (!GravaLayoutCheque(Sessao.Rede, layout_, &erro)) {
    MostraMensagem(QStringLiteral("O Lay-Out não foi gravado: ") + erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"),
                   0, clRed, 0, 0);
    return;
  }
  layout_ = LeLayoutCheque(Sessao.Rede, layout_.Banco, false);
  LbAtualizado->setText(QStringLiteral("Atualizado em ") + layout_.Atualizado);
  alterado_ = false;
}

void TDefineCheque::ImprimirClick() {
  GravaBanco();
  ConteudoCheque c{Valor->text(), Nominal->text(), Cidade->text(), Dia->text(), Mes->text(), Ano->text(),
                   {Extenso1->text(), Extenso2->text()}};
  MostraChequeImpressao(this, c, layout_);
}

void TDefineCheque::Arrasta(ItemCheque I, int Dx, int Dy) {
  QLabel* l = Item(I);
  const int x = std::clamp(l->x() + Dx, 0, std::max(0, ModeloCheque->width() - 10));
  const int y = std::clamp(l->y() + Dy, 0, std::max(0, ModeloCheque->height() - 10));
  l->move(x, y);
  alterado_ = true;
  PosicaoObjeto->setText(QStringLiteral("( %1 , %2 )").arg(x).arg(y));
}

bool TDefineCheque::eventFilter(QObject* Objeto, QEvent* Evento) {
  for (int i = 0; i < ItensCheque; ++i) {
    QLabel* l = Item(ItemCheque(i));
    if (Objeto != l) continue;
    auto* m = dynamic_cast<QMouseEvent*>(Evento);
    if (!m) break;
    if (Evento->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
      pega_ = m->globalPosition().toPoint();
      l->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    if (Evento->type() == QEvent::MouseMove) {
      Status->setText(QStringLiteral("Em Foco -> ") + l->toolTip());
      if (m->buttons() & Qt::LeftButton) {
        const QPoint p = m->globalPosition().toPoint();
        Arrasta(ItemCheque(i), p.x() - pega_.x(), p.y() - pega_.y());
        pega_ = p;
      } else {
        PosicaoObjeto->setText(QStringLiteral("( %1 , %2 )").arg(l->x()).arg(l->y()));
      }
      return true;
    }
    if (Evento->type() == QEvent::MouseButtonRelease) {
      l->setCursor(Qt::OpenHandCursor);
      return true;
    }
    break;
  }
  return TForm::eventFilter(Objeto, Evento);
}

void TDefineCheque::fecha(QObject*, TCloseAction&) {
  if (alterado_ && MostraMensagem(Sessao.Apelido() + QStringLiteral(", O Lay-Out foi Alterado deseja grava-lo ?"),
                                  QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
    GravaBanco();
  alterado_ = false;
}
