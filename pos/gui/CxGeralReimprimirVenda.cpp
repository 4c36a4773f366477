/*
 * Prints the receipt of a stored sale or service order again. The number typed is looked up, the
 * cashier confirms the document found, and the right to reprint is checked before anything is
 * printed and logged. Lookup, rights and printing use the session copied at construction, while
 * the preset number comes from the program's session.
 */
#include "pos/gui/CxGeralReimprimirVenda.h"

#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxGeralReimprimirVendaRegras.h"
#include "pos/CxSessaoCaixa.h"

namespace {

// Changes only the background and text roles and keeps the rest of the palette. Qt paints the
// background role of a child widget only when that widget fills its own background.
void pinta(QWidget* w, TColor fundo, TColor letra) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, kv::CorQt(fundo));
  p.setColor(QPalette::WindowText, kv::CorQt(letra));
  w->setPalette(p);
}

// A missing picture leaves the button's icon as it is, so the screen also opens without its image
// files.
void glifo(QPushButton* b, const QString& arquivo) {
  const QString caminho = CaminhoPrograma(arquivo);
  if (QFileInfo::exists(caminho)) b->setIcon(QIcon(caminho));
}

}  // namespace

TCxReimprimirVenda::TCxReimprimirVenda(QWidget* owner) : TCxReimprimirVenda(SessaoCaixaDoPrograma(), owner) {}

// The widgets exist only after setupUi, so handlers and styles come after it, and FormCreate runs
// last. The session is copied, so the caller's may go away while the screen is open.
TCxReimprimirVenda::TCxReimprimirVenda(const SessaoCaixa& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("CxReimprimirVenda")), sessao_(Sessao) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  // Up to eight digits, a slash and two more characters; the 1 in the mask keeps the slash in the
  // text that the lookup receives.
  NumVenda->SetEditMask(QStringLiteral("99999999/CC;1;_"));
  kv::Eventos(BtSiga)->OnClick = [this](QObject* s) { BtSigaClick(s); };
  kv::Eventos(BtSair)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(NumVenda)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ImBase), static_cast<QWidget*>(PnConteudo)})
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  FormCreate(this);
}

void TCxReimprimirVenda::FormCreate(QObject*) {
  AjustaResolucao(this);
  ImBase->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao.Picture()));
  glifo(BtSiga, QStringLiteral("\\bmp\\siga.bmp"));
  glifo(BtSair, QStringLiteral("\\bmp\\saida.bmp"));
  const auto& cor = Variaveis->CorSolida;
  for (QWidget* w : {static_cast<QWidget*>(LbVenda), static_cast<QWidget*>(LbCkVenda), static_cast<QWidget*>(LbCkOs)})
    pinta(w, cor.Color, cor.FontColor);
  QPalette p = LbBase->palette();
  p.setColor(QPalette::WindowText, kv::CorQt(SistemaEmExecucao() == QLatin1String("Sardeno") ? clBlack : clWhite));
  LbBase->setPalette(p);
}

// The number is preset from the last document and the server's short year, so reprinting the
// latest sale needs no typing.
void TCxReimprimirVenda::Executar() {
  NumVenda->SetText(reimpressao::NumeroInicial(reimpressao::UltimoDocumento(SessaoDoPrograma()),
                                               AnoCurtoTexto(AgoraServidor().Data)));
  NumVenda->setFocus();
  ShowModal();
}

// Each refusal returns before the window is minimised, so the cashier stays on the screen and can
// try another number.
void TCxReimprimirVenda::BtSigaClick(QObject*) {
  const bool os = CkOs->isChecked();
  const QString texto = NumVenda->Text();
  const reimpressao::Documento d = reimpressao::LocalizaDocumento(sessao_, os, texto);
  if (!d.Achou) {
    MostraMensagem(d.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, NumVenda);
    return;
  }
  // Only the answer "NAO" stops here; any other result goes on to the rights check.
  if (MostraMensagem(reimpressao::Pergunta(sessao_, d), QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) ==
      QLatin1String("NAO")) {
    NumVenda->setFocus();
    return;
  }
  // The supervisor is asked only when the session's user lacks the right, because the second test
  // runs only if the first finds none.
  if (!TemDireito(sessao_, QLatin1String(reimpressao::DireitoReimpressao)) &&
      !LiberacaoSupervisor(sessao_, QStringLiteral("Liberar Reimpressão"), QLatin1String(reimpressao::DireitoReimpressao),
                           QString(), 0, Variaveis->CorSolida.Color, 0, reimpressao::TextoLiberacao(texto))) {
    NumVenda->setFocus();
    return;
  }
  SetWindowState(wsMinimized);
  reimpressao::Reimprime(sessao_, os, d, this);
  SetWindowState(wsNormal);
  // The log takes the number of the document found, not the text as typed.
  GravaLog(QStringLiteral("Reimpressão"), reimpressao::DetalheLog(d.Numero));
  NumVenda->setFocus();
}

void TCxReimprimirVenda::KeyPress(QObject*, QChar& Key) {
  TeclaConfirmaOuSai(
      Key, [this] { BtSigaClick(this); }, [this] { Close(); });
}
