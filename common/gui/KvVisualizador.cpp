#include "common/gui/KvVisualizador.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "common/KvFotoRegras.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoDataSet.h"

TVisualizar* Visualizar = nullptr;

TVisualizar::TVisualizar(QWidget* owner) : TForm(owner, QStringLiteral("Visualizar")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  KeyPreview = true;
  BtSalvar->setIcon(QPixmap::fromImage(Variaveis->NewGravar.Glyph.Picture()));
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  kv::Eventos(BtSalvar)->OnClick = [this](QObject* s) { BtSalvarClick(s); };
  Visualizar = this;
}

TVisualizar::~TVisualizar() {
  if (Visualizar == this) Visualizar = nullptr;
}

void TVisualizar::FormShow(QObject*) { SetWindowState(wsNormal); }

void TVisualizar::FormClose(QObject*, TCloseAction& Action) {
  Variaveis->MemoApoio = MemoView->toPlainText().split(u'\n');
  if (ControleFoco) FocaCampo(ControleFoco, QStringLiteral("N"));
  Action = caFree;
}

void TVisualizar::KeyPress(QObject*, QChar& Key) {
  ReiniciaTempoFilme();
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
  }
}

void TVisualizar::BtSalvarClick(QObject*) {
  if (!BtSalvar->isVisible()) return;
  if (Salva) {
    Salva(TiraEspacos(MemoView->toPlainText()));
    return;
  }
  const bool mudou = TiraEspacos(MemoView->toPlainText()) != TiraEspacos(Mostrado);
  if (Consulta) {
    if (!mudou) return;
    Consulta->Edit();
    Consulta->FieldByName(Campo)->SetAsString(TiraEspacos(MemoView->toPlainText()));
    Consulta->Post();
    return;
  }
  if (!mudou) {
    Close();
    return;
  }
  // The notice follows only a statement that ran: a failed one was shown by it.
  if (!GravaTextoVisualizado(SessaoDoPrograma().Rede, Tabela, Campo, Condicao, MemoView->toPlainText())) return;
  MostraMensagem(ApelidoLogado + QStringLiteral(", alterações gravadas !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0);
  Close();
}

namespace {
void visualizaTexto(const QString& Texto, const QString& Titulo, QWidget* ControleFoco, const QString& Tabela,
                    const QString& Campo, const QString& Condicao, TDataSet* Consulta,
                    std::function<void(const QString&)> Salva) {
  const bool aberto = Visualizar && FormularioAberto(Visualizar, wsNormal, true);
  if (!aberto) new TVisualizar(nullptr);
  TVisualizar* v = Visualizar;
  v->Consulta = Consulta;
  v->Salva = std::move(Salva);
  v->ControleFoco = ControleFoco;
  const bool grava = Consulta || !Tabela.isEmpty() || v->Salva;
  v->BtSalvar->setVisible(grava);
  v->BtSalvar->setEnabled(grava);
  v->MemoView->setReadOnly(!grava);
  v->Tabela = Tabela;
  v->Campo = Campo;
  v->Condicao = Condicao;
  // An editor of a screen's own text shows that text alone.
  if (v->Salva) v->MemoView->clear();
  v->MemoView->appendPlainText(TiraEspacos(Texto));
  v->Mostrado = v->MemoView->toPlainText();
  if (const QScreen* tela = QGuiApplication::primaryScreen())
    v->resize(tela->geometry().width() / 2, tela->geometry().height() / 2);
  v->SetCaption(Titulo);
  if (!v->isVisible()) v->ShowModal();
}
}  // namespace

void VisualizarTexto(const QString& Texto, const QString& Titulo, QWidget* ControleFoco, const QString& Tabela,
                     const QString& Campo, const QString& Condicao, TDataSet* Consulta) {
  visualizaTexto(Texto, Titulo, ControleFoco, Tabela, Campo, Condicao, Consulta, nullptr);
}

void VisualizarTexto(const QString& Texto, const QString& Titulo, QWidget* ControleFoco,
                     std::function<void(const QString&)> Salva) {
  visualizaTexto(Texto, Titulo, ControleFoco, QString(), QString(), QString(), nullptr, std::move(Salva));
}
