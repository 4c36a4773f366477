/*
 * Collects a transfer between two accounts and hands it over to be posted. The constructor wires
 * the events once; Doc() must then be called to fill the lists, clear the text fields and show the
 * dialog. Siga, by button or key, gathers the controls' texts through Dados() and passes them to
 * GravaTransferencia, whose result decides whether the dialog stays open with a refusal or closes
 * after a confirmation. The amount is also checked alone when its field is left.
 */
#include "finance/gui/CprDoc.h"

#include "finance/gui/CprSaldo.h"

#include <QApplication>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"

// The dialog holds its own copy of the session, so the caller's object may go away. The Rede
// pointer inside it is still shared, and that connection has to outlive the dialog.
TFrmCprDoc::TFrmCprDoc(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("FrmCprDoc")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  PreparaJanelaSaldo(this);
  DataTransferencia->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  CbConciliado->addItems({QStringLiteral("NÃO"), QStringLiteral("SIM")});
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { tecla(s, k, sh); };
  // The character comes by reference, so a dot is swapped before the amount field takes it: typing
  // 12.50 enters 12,50. In the other fields the dot stays.
  OnKeyPress = [this](QObject*, QChar& k) {
    if (k == u'.' && QApplication::focusWidget() == ValorTransferencia) k = u',';
  };
  kv::Eventos(SigaDoc)->OnClick = [this](QObject*) { SigaDocClick(); };
  kv::Eventos(SaidaDoc)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(DocCalculadora)->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
  kv::Eventos(DocHelp)->OnClick = [](QObject*) { ChamaAjuda(QString(), QStringLiteral("COMOUSAR")); };
  // A right click on a title button opens the help topic named after it.
  for (QWidget* b : {static_cast<QWidget*>(SigaDoc), static_cast<QWidget*>(DocHelp), static_cast<QWidget*>(SaidaDoc)})
    kv::Eventos(b)->OnMouseDown = [b](QObject*, TMouseButton Botao, TShiftState, int, int) {
      if (Botao == mbRight) ChamaAjuda(b->objectName(), QString());
    };
  kv::Eventos(ValorTransferencia)->OnExit = [this](QObject*) { valorExit(); };
  kv::Eventos(Image2)->OnClick = [this](QObject*) {
    // Bottom left corner of the icon in screen coordinates; MostraCalendario takes the vertical
    // position before the horizontal one.
    const QPoint p = Image2->mapToGlobal(QPoint(0, Image2->height()));
    MostraCalendario(DataTransferencia, nullptr, p.y(), p.x());
  };
  // Any input enables the button again.
  for (QWidget* w : PnTransferencia->findChildren<QWidget*>()) {
    // textEdited, like activated below, fires for the user's input and not for setText or clear,
    // so filling the fields by code leaves the button as it is.
    if (auto* e = qobject_cast<QLineEdit*>(w))
      connect(e, &QLineEdit::textEdited, this, [this] { SigaDoc->setEnabled(true); });
    if (auto* c = qobject_cast<QComboBox*>(w))
      connect(c, &QComboBox::activated, this, [this] { SigaDoc->setEnabled(true); });
  }
  QPalette titulo = LbFiltro->palette();
  titulo.setColor(QPalette::Window, kv::CorQt(Sessao.CorSolida));
  titulo.setColor(QPalette::WindowText, kv::CorQt(Sessao.CorFonteSolida));
  LbFiltro->setPalette(titulo);
}

TFrmCprDoc::~TFrmCprDoc() = default;

void TFrmCprDoc::Doc() {
  TZConnection* r = Sessao.Rede;
  // coalesce keeps the accounts whose ativa is null: in SQL null<>'N' is itself null, which would
  // drop the row.
  PreencheComboSql(ContaSaque, r, QStringLiteral("conta"), QStringLiteral("clienteconta"),
                   QStringLiteral("coalesce(ativa,'')<>'N'"), QString(), false, true);
  PreencheComboSql(ContaDeposito, r, QStringLiteral("conta"), QStringLiteral("clienteconta"),
                   QStringLiteral("coalesce(ativa,'')<>'N'"), QString(), false, true);
  PreencheComboSql(CbForma, r, QStringLiteral("formapag"), QStringLiteral("descricao"), QString(), QString(), false,
                   true);
  for (QComboBox* c : {CbEmpresaOrigem, CbEmpresaDestino}) {
    c->clear();
    c->addItems(Sessao.EmpresasVisiveis);
    const int i = c->findText(Sessao.Empresa);
    // findText gives -1 when the session's company is not among the visible ones; the selection
    // left by addItems then stands.
    if (i >= 0) c->setCurrentIndex(i);
  }
  ChequeTransferencia->clear();
  ValorTransferencia->clear();
  EdHistorico->clear();
  DataTransferencia->SetText(AgoraServidor(Sessao.Rede).DataTexto);
  setWindowTitle(QStringLiteral("DOC - Transferência entre Contas"));
  Show();
  ContaSaque->setFocus();
}

Transferencia TFrmCprDoc::Dados() const {
  Transferencia t;
  t.ContaSaque = ContaSaque->currentText();
  t.Referencia = ChequeTransferencia->text();
  t.Conciliado = CbConciliado->currentText();
  t.ContaDeposito = ContaDeposito->currentText();
  // As shown, each empty place of the mask a blank.
  t.Data = DataTransferencia->Text();
  t.Valor = ValorTransferencia->text();
  t.Forma = CbForma->currentText();
  t.EmpresaOrigem = CbEmpresaOrigem->currentText();
  t.EmpresaDestino = CbEmpresaDestino->currentText();
  t.Historico = EdHistorico->text();
  return t;
}

void TFrmCprDoc::SigaDocClick() {
  // Switched off before the posting, so a repeated click finds the button disabled; a refusal
  // switches it on again.
  SigaDoc->setEnabled(false);
  const ResultadoTransferencia r = GravaTransferencia(Sessao, Dados());
  if (!r.Gravada) {
    SigaDoc->setEnabled(true);
    // Controle is the object name of a child widget. The empty case is tested apart because
    // findChild with a null name matches any child and would return an unrelated one.
    MostraMensagem(r.Mensagem, r.Titulo, QStringLiteral("OK"), 0, clRed, 0, 0,
                   r.Controle.isEmpty() ? nullptr : findChild<QWidget*>(r.Controle));
    return;
  }
  MostraMensagem(r.Mensagem, r.Titulo, QStringLiteral("OK"), 0, clBlue, 0, 0);
  Close();
}

void TFrmCprDoc::valorExit() {
  // An empty Texto means the amount is accepted. The outcome is not stored: SigaDocClick sends the
  // text whatever was found here.
  const RecusaTransferencia r = ConfereValorTransferencia(ValorTransferencia->text());
  if (r.Texto.isEmpty()) return;
  MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, ValorTransferencia);
}

void TFrmCprDoc::tecla(QObject*, int& Key, TShiftState Shift) {
  // A true result means the key was dealt with. Otherwise TeclaJanelaSaldo gets the two actions it
  // may run: posting the transfer and moving to the next field.
  if (TeclaCalculadoraAjuda(Key, Shift)) return;
  TeclaJanelaSaldo(this, Key, Shift, [this] { SigaDocClick(); }, [this] { focusNextChild(); });
}
