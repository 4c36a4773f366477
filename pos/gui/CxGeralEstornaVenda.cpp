/*
 * Drives the sale reversal window. ExecutarEstorno presets a number and blocks in ShowModal; Enter
 * in the number box or the confirm button then leads to SigaEstornarVendaClick, which goes through
 * lookup, invoice check, question and reversal in that order. A number not found, an invoice in
 * the way or a failed reversal leaves the window open for another try, while a declined question
 * closes it. The caller learns the outcome from Estornou() once the modal call returns.
 */
#include "pos/gui/CxGeralEstornaVenda.h"

#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxArq.h"
#include "pos/CxGeralEstornaVendaRegras.h"

// Db is kept as a bare pointer and used at each confirmation, so the data module must outlive the
// window.
TCxGeralEstornaVendaFrm::TCxGeralEstornaVendaFrm(TCaixaDb* Db, QWidget* owner)
    : TForm(owner, QStringLiteral("CxGeralEstornaVendaFrm")), db_(Db) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  // The 1 in the mask keeps its literals in the text, so the lookup receives the number with its
  // dash and slash.
  NumVendaEstornar->SetEditMask(QStringLiteral(">CC-99999999/CC;1;_"));
  kv::Eventos(SigaEstornarVenda)->OnClick = [this](QObject* s) { SigaEstornarVendaClick(s); };
  kv::Eventos(EstornarSaida)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(NumVendaEstornar)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ImEstornar), static_cast<QWidget*>(PnConteudo)})
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  FormCreate(this);
}

void TCxGeralEstornaVendaFrm::FormCreate(QObject*) {
  AjustaResolucao(this);
  ImEstornar->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao.Picture()));
  for (auto [b, arquivo] :
       {std::pair{SigaEstornarVenda, "\\bmp\\siga.bmp"}, std::pair{EstornarSaida, "\\bmp\\saida.bmp"}}) {
    const QString caminho = CaminhoPrograma(QString::fromLatin1(arquivo));
    // With no file on disk the button keeps the face that setupUi gave it.
    if (QFileInfo::exists(caminho)) b->setIcon(QIcon(caminho));
  }
  QPalette p = LbEstorno->palette();
  p.setColor(QPalette::Window, kv::CorQt(Variaveis->CorSolida.Color));
  p.setColor(QPalette::WindowText, kv::CorQt(Variaveis->CorSolida.FontColor));
  LbEstorno->setPalette(p);
  QPalette t = LbTitulo->palette();
  t.setColor(QPalette::WindowText, kv::CorQt(SistemaEmExecucao() == QLatin1String("Sardeno") ? clBlack : clWhite));
  LbTitulo->setPalette(t);
}

void TCxGeralEstornaVendaFrm::ExecutarEstorno() {
  // The year comes from the server's clock, so a workstation with a wrong date still presets the
  // right number.
  NumVendaEstornar->SetText(NumeroEstornoInicial(NumeroMaquina, AnoCurtoTexto(AgoraServidor().Data)));
  NumVendaEstornar->setFocus();
  ShowModal();
}

void TCxGeralEstornaVendaFrm::SigaEstornarVendaClick(QObject*) {
  const QString numero = NumVendaEstornar->Text();
  // The search is bound to the logged company: the same number stored for another company is not
  // what is looked up here.
  const VendaEstornada venda = LocalizaVendaEstorno(db_->Sessao().Rede, EmpresaLogada, numero);
  if (!venda.Existe) {
    MostraMensagem(TextoVendaNaoEncontrada(numero), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0,
                   NumVendaEstornar);
    return;
  }
  if (NotaImpedeEstorno(venda.Nota)) {
    MostraMensagem(TextoVendaComNotaNoEstorno(db_->Sessao().Apelido(), numero), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, NumVendaEstornar);
    return;
  }
  // Up to this question nothing has been changed; answering NAO closes the window with Estornou()
  // still false.
  if (MostraMensagem(TextoPerguntaEstorno(numero, venda.Cliente), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                     clYellow, 0, 0) == QLatin1String("NAO")) {
    Close();
    return;
  }
  if (!EstornaVenda(*db_, EmpresaLogada, numero, venda)) {
    NumVendaEstornar->setFocus();
    return;
  }
  // Set only after EstornaVenda has succeeded, so leaving by Esc, by the exit button or by NAO
  // does not report a reversal.
  estornou_ = true;
  Close();
}

void TCxGeralEstornaVendaFrm::KeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(13)) {
    // Clearing Key consumes the keystroke, so the edit does not handle it as well.
    Key = QChar();
    SigaEstornarVendaClick(SigaEstornarVenda);
  } else if (Key == QChar(27)) {
    Key = QChar();
    Close();
  }
}
