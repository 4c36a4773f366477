/*
 * Lets the user write one SMS in a modal window and puts it in the sending list.
 * InstalaJanelaTorpedo registers a callback that builds the window and hands it the recipient.
 * Executar keeps that recipient and the character limit in the object, and the counter and the
 * send button both read them later, so it has to run first. The opening, counting, checking and
 * composing are done by free functions, and the window shows their answers.
 */
#include "organizer/gui/GrTorpedo.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "organizer/GrTorpedoRegras.h"
#include "platform/gui/KvCorGui.h"

TGeralTorpedo::TGeralTorpedo(QWidget* owner) : TForm(owner, QStringLiteral("GeralTorpedo")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  kv::Eventos(BtSIga)->OnClick = [this](QObject* s) { BtSigaClick(s); };
  kv::Eventos(BtOcorrenciaSair)->OnClick = [this](QObject*) { Close(); };
  connect(DbMensagem, &QPlainTextEdit::textChanged, this, kv::protegido([this] { DbMensagemChange(); }));
  // caFree makes the form free itself on closing, so the callback that creates it with new keeps
  // no pointer to delete.
  OnClose = [](QObject*, TCloseAction& Action) { Action = caFree; };
  FormCreate(this);
}

void TGeralTorpedo::FormCreate(QObject*) {
  AjustaResolucao(this);
  Memo2->setPlainText(QStringLiteral(
      "  Atenção: para que o sms seja enviado deve ter sido configurado no servidor o modem conectado ao chip da "
      "operadora. Também tenha certeza do tamanho da mensagem em caracteres para não deixar de ser SMS e passar para "
      "MMS que tem tarifas destintas."));
  QPalette p = ImTitulo->palette();
  p.setColor(QPalette::Window, kv::CorQt(Variaveis->CorSolida.Color));
  p.setColor(QPalette::WindowText, kv::CorQt(Variaveis->CorSolida.FontColor));
  ImTitulo->setPalette(p);
  LbAssinaturaTorpedo->setText(RotuloAssinaturaTorpedo(TorpedoAssinaturaLogado));
}

void TGeralTorpedo::Executar(const DestinoTorpedo& Destino) {
  destino_ = Destino;
  // The limit comes first because the opening check takes it as an argument.
  limite_ = LimiteTorpedo(smsqtcaracter);
  const AberturaTorpedo a = AbreTorpedo(Destino.NomeDestino, Destino.Origem, Destino.Telefone, limite_,
                                        TorpedoAssinaturaLogado, ApelidoLogado);
  EdDestino->setText(a.Destino);
  // A refusal ends here, before ShowModal, so the user gets the message and not an empty form.
  if (!a.Recusa.isEmpty()) {
    MostraMensagem(a.Recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Close();
    return;
  }
  EdTelefone->setText(a.Telefone);
  EdNome->setText(a.Nome);
  EdQtde->setText(QString::number(a.Restantes));
  // The window only grows here: a width of 500 becomes 620, while 800 stays 800.
  resize(std::max(width(), 620), std::max(height(), PnTorpedo->sizeHint().height() + 30));
  DbMensagem->setFocus();
  ShowModal();
}

void TGeralTorpedo::DbMensagemChange() {
  EdQtde->setText(QString::number(RestantesTorpedo(limite_, TorpedoAssinaturaLogado, DbMensagem->toPlainText())));
}

void TGeralTorpedo::BtSigaClick(QObject*) {
  const QString texto = DbMensagem->toPlainText();
  // The counter only informs and does not stop the typing, so the text is checked again before it
  // is stored.
  const RecusaTorpedo r = ConfereTorpedo(TorpedoAssinaturaLogado, texto, limite_, ApelidoLogado);
  if (!r.Texto.isEmpty()) {
    MostraMensagem(r.Texto, r.Titulo, QStringLiteral("ERRO"), 0, clRed, 0, 0, DbMensagem);
    return;
  }
  const DestinoTorpedo& d = destino_;
  // Name and telephone are read from the boxes, the rest from destino_. When nothing was stored
  // the window stays open with the text as typed.
  if (!GravaTorpedo(SessaoDoPrograma(), d.TabelaDoc, d.CampoDoc, d.IdDoc, EdNome->text(), d.TabelaDestino, d.IdDestino,
                    d.CampoDestino, d.Origem, d.Assunto, EdTelefone->text(),
                    TextoTorpedo(texto, TorpedoAssinaturaLogado), QString(), QString(), QString(), QString()))
    return;
  MostraMensagem(ApelidoLogado + QStringLiteral(", SMS incluído na lista de disparo !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clGreen, 0, 0);
  Close();
}

void InstalaJanelaTorpedo() {
  DefineJanelaTorpedo([](const DestinoTorpedo& d) {
    auto* t = new TGeralTorpedo(TForm::JanelaAbridora(nullptr));
    t->Executar(d);
  });
}
