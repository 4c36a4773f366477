/*
 * Runs the dialog that settles many accounts at once, either by filters typed on the form or from
 * a bank's return file. MontaBaixaMultipla takes the kind of account, fits the labels and lists to
 * it and shows the form modally. The filter path gathers the fields into a request, has it checked
 * and only then executes it. The file path hands its request to a reader registered from outside
 * with DefineLeitorRetornoBaixa, which must happen before the form is built for its button to be
 * enabled.
 */
#include "finance/gui/BaixaMultipla.h"

#include <QDir>
#include <QFileInfo>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprBaixaMultipla.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"

namespace {
// One reader for the whole program, kept in a local static so that it exists at the first call,
// even one made during static initialization. While it is empty the automatic settlement is off.
LeitorRetornoBaixa& leitorRetornoBm() {
  static LeitorRetornoBaixa l;
  return l;
}
// The values of a column, in order, with a blank first entry when asked.
QStringList colunaBm(TZConnection* Rede, const QString& Sql, bool Branco) {
  QStringList l;
  if (Branco) l << QString();
  TZQuery q(Rede);
  // A query that fails adds nothing and reports nothing here: the list keeps just its blank entry,
  // or stays empty.
  if (AbreConsulta(&q, Rede, Sql))
    for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
  return l;
}
}  // namespace

// Replaces any earlier reader. A form already built keeps its button as it was, because FormCreate
// looks at the reader once.
void DefineLeitorRetornoBaixa(LeitorRetornoBaixa Leitor) { leitorRetornoBm() = std::move(Leitor); }

// With a null S the form works on the program's own session.
TBaixaMultipla::TBaixaMultipla(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("BaixaMultipla")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  // Modal over the screen that opened it; not stay-on-top, which would hide
  // its own messages behind it.
  SetPosition(poOwnerFormCenter);
  KeyPreview = true;
  // Esc goes to tecla, which asks before closing.
  EscFechaModal = false;
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { tecla(s, k, sh); };
  kv::Eventos(SigaMultiBaixa)->OnClick = [this](QObject*) { SigaMultiBaixaClick(); };
  kv::Eventos(SigaBaixaAutomatica)->OnClick = [this](QObject*) { SigaBaixaAutomaticaClick(); };
  kv::Eventos(LbPis)->OnClick = [this](QObject*) { ImLocalRetornoBancoClick(); };
  const std::pair<QLabel*, TMaskEdit*> calendarios[] = {
      {ImBaixaData1, InicioMultiVencimento}, {ImBaixaData2, FimMultiVencimento}, {ImBaixaData3, MultiPagamento}};
  // The handlers outlive this loop, so each copies its two pointers. They are named again in the
  // capture because C++17 lambdas cannot capture structured bindings directly.
  for (const auto& [rotulo, data] : calendarios)
    kv::Eventos(rotulo)->OnClick = [rotulo = rotulo, data = data](QObject*) {
      const QPoint p = rotulo->mapToGlobal(QPoint(0, rotulo->height() + 10));
      MostraCalendario(data, nullptr, p.y(), p.x());
    };
  FormCreate(this);
}

TBaixaMultipla::~TBaixaMultipla() = default;

void TBaixaMultipla::FormCreate(QObject*) {
  AjustaResolucao(this);
  PgBaixa->setCurrentIndex(0);
  // The 1 in the mask keeps the slashes in the text, and _ marks a place not yet typed.
  for (TMaskEdit* e : {InicioMultiVencimento, FimMultiVencimento, MultiPagamento})
    e->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  TZConnection* rede = Sessao.Rede;
  const QStringList formas = colunaBm(rede, QStringLiteral("select descricao from formapag order by descricao"), true);
  MultiFormaPagamento->addItems(formas);
  MultiForma->addItems(formas);
  MultiAtividade->addItems(colunaBm(rede, QStringLiteral("select atividade from atividad order by atividade"), true));
  MultiEmpresa->addItem(QString());
  MultiEmpresa->addItems(Sessao.EmpresasVisiveis);
  MultiConta->addItems(
      colunaBm(rede, QStringLiteral("select clienteconta from conta where ativa<>'N' order by clienteconta"), true));
  MultiTipo->addItems({QString(), QStringLiteral("NORMAL"), QStringLiteral("DISTRIBUIDO"), QStringLiteral("DISTRIBUIDOR")});
  // The coalesce counts an account with null ativa as active and a bank with null code as one
  // without a code. There is no blank entry, so the first account starts out selected.
  CbBancoConta->addItems(colunaBm(
      rede,
      // Every collection account: an account of a bank with a code, whatever its counter.
      QStringLiteral("select conta.clienteconta from conta inner join banco on banco.descricao=conta.nomebanco where "
                     "coalesce(conta.ativa,'')<>'N' and coalesce(banco.codigo,'')<>'' order by conta.clienteconta"),
      false));
  TZQuery c(rede);
  // The fields are read by position, so the order of the select must match the four edits below.
  // Without a configuration row they stay as they are.
  if (AbreConsulta(&c, rede,
                   QStringLiteral("select baixacentroresultadotarifa,baixaplanocontatarifa,baixacentroresultadojuros,"
                                  "baixaplanocontajuros from configveltrane limit 0,1")) &&
      !c.IsEmpty()) {
    EdTarifaCentro->setText(c.Fields(0)->AsString());
    EdTarifaPlano->setText(c.Fields(1)->AsString());
    EdJurosCentro->setText(c.Fields(2)->AsString());
    EdJurosPlano->setText(c.Fields(3)->AsString());
  }
  for (QLineEdit* e : {MultiDocumento, DbMultiCliente})
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      // setText puts the cursor at the end, so its place is saved and restored; otherwise typing
      // in the middle of a word would jump. textEdited fires only for the user's edits, so this
      // setText does not call the handler again.
      const int p = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(p);
    });
  SigaBaixaAutomatica->setEnabled(static_cast<bool>(leitorRetornoBm()));
}

void TBaixaMultipla::MontaBaixaMultipla(const QString& Tipo) {
  // Kept in the form because the handlers below read it later. "2" is customers, "5" sellers, and
  // any other value is treated as suppliers.
  TipoConta = Tipo;
  const bool receber = Tipo == u"2";
  LbMulti->setText(receber ? QStringLiteral(" Nome Cliente")
                           : Tipo == u"5" ? QStringLiteral(" Nome Vendedor") : QStringLiteral(" Nome Fornecededor"));
  LbConta->setText(receber ? QStringLiteral(" Conta Depósito") : QStringLiteral(" Conta Saque"));
  LbAtividade->setVisible(receber);
  MultiAtividade->setVisible(receber);
  // Entering the person drops the list of customers, suppliers or sellers by the
  // kind under it; a choice moves the focus on.
  kv::Eventos(DbMultiCliente)->OnEnter = [this](QObject*) {
    const ListaPessoaBaixa l = ListaPessoaBaixaMultipla(TipoConta);
    const QPoint p = DbMultiCliente->mapToGlobal(QPoint(0, DbMultiCliente->height()));
    MostraComboF3(l.Tabela, QStringLiteral("rede"), l.Coluna, QString(), DbMultiCliente->width(), p.x(), p.y(),
                  DbMultiCliente->height() * 12, DbMultiCliente, false, nullptr, 0,
                  l.VaiParaAtividade ? static_cast<QWidget*>(MultiAtividade) : static_cast<QWidget*>(MultiPagamento));
  };
  InicioMultiVencimento->setFocus();
  // Blocks until the form closes, so everything that depends on the kind has to be set before it.
  ShowModal();
}

void TBaixaMultipla::SigaMultiBaixaClick() {
  PedidoBaixaMultipla p;
  p.Tipo = TipoConta;
  // With their blanks (Text()): " 5/06/2026" is the 5th and "5 /06/2026" no date,
  // which the edit's own text() would hand over alike.
  p.InicioVencimento = InicioMultiVencimento->Text();
  p.FimVencimento = FimMultiVencimento->Text();
  p.Pagamento = MultiPagamento->Text();
  p.Empresa = MultiEmpresa->currentText();
  p.FormaPagamento = MultiFormaPagamento->currentText();
  p.Documento = MultiDocumento->text();
  p.Cliente = DbMultiCliente->text();
  // isVisible() is also false when a parent is hidden, hence the second test on the kind. For the
  // other kinds the activity goes out empty, so a hidden combo cannot narrow the selection.
  p.Atividade = MultiAtividade->isVisible() || TipoConta == u"2" ? MultiAtividade->currentText() : QString();
  p.Conciliado = CkBaixaConciliada->isChecked();
  p.Conta = MultiConta->currentText();
  p.TipoLancamento = MultiTipo->currentText();
  p.Forma = MultiForma->currentText();
  QDate inicio, fim, pagamento;
  // Turns the three typed dates into inicio, fim and pagamento, checked against the server's date
  // and not this machine's. They are used only when no refusal text comes back.
  const RecusaBaixaMultipla recusa =
      ConfereBaixaMultipla(p, DateToQDate(AgoraServidor(Sessao.Rede).Data), inicio, fim, pagamento);
  if (!recusa.Texto.isEmpty()) {
    // The refusal gives the object name of the control at issue, so renaming a control in the form
    // breaks the return of the focus to it.
    MostraMensagem(Sessao.Apelido() + recusa.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0,
                   findChild<QWidget*>(recusa.Foco));
    return;
  }
  const ResultadoBaixaMultipla r = ExecutaBaixaMultipla(Sessao, p, inicio, fim, pagamento);
  // No error but no account settled is not a success either: the message is red and the form stays
  // open with its filters.
  const bool feito = r.Erro.isEmpty() && r.Quantidade > 0;
  MostraMensagem(MensagemBaixaMultipla(Sessao, r), feito ? QStringLiteral("Sucesso") : QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, feito ? clGreen : clRed, 0, 0);
  if (feito) Close();
}

void TBaixaMultipla::SigaBaixaAutomaticaClick() {
  if (EdArquivoBanco->text().trimmed().isEmpty()) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(" necessário definir o arquivo para leitura !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, EdArquivoBanco);
    return;
  }
  if (CbBancoConta->currentText().trimmed().isEmpty()) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(" necessário definir a conta corrente da baixa automática !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, CbBancoConta);
    return;
  }
  // Calling an empty reader would throw, so this holds even if the click arrives without the
  // button having been enabled.
  if (!leitorRetornoBm()) return;
  MeBaixaMultipla->clear();
  // The report page is brought up before the reader runs, as the reader is given the memo on it.
  PgBaixa->setCurrentWidget(PgRelatorioBaixa);
  PedidoRetornoBaixa p;
  const QFileInfo arquivo(EdArquivoBanco->text().trimmed());
  p.Arquivo = arquivo.fileName();
  p.Pasta = pastaArquivo_.isEmpty() ? arquivo.absolutePath() : pastaArquivo_;
  p.Conta = CbBancoConta->currentText();
  p.JurosCentro = EdJurosCentro->text();
  p.JurosPlano = EdJurosPlano->text();
  p.TarifaCentro = EdTarifaCentro->text();
  p.TarifaPlano = EdTarifaPlano->text();
  p.DataCredito = CkDataCredito->isChecked();
  p.Interpretar = CkInterpretarArquivo->isChecked();
  leitorRetornoBm()(p, MeBaixaMultipla);
}

void TBaixaMultipla::ImLocalRetornoBancoClick() {
  // The form is minimized while the file dialog is open and must come back whatever the answer, so
  // a cancelled choice skips the block below instead of returning early. The path chosen before
  // then stays.
  SetWindowState(wsMinimized);
  const QString arquivo = kv::DialogoAbrirArquivo(
      QStringLiteral("Arquivo de retorno do Banco"), QStringLiteral("Documentos (*.dat,*.doc,*.txt,*.*)|*.dat;*.doc;*.txt;*.*"),
      QDir(Sessao.PastaPrograma).filePath(QStringLiteral("banco")));
  if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
    EdArquivoBanco->setText(arquivo);
    pastaArquivo_ = QFileInfo(arquivo).absolutePath();
  }
  SetWindowState(wsNormal);
}

void TBaixaMultipla::tecla(QObject*, int& Key, TShiftState Shift) {
  // Zeroing Key swallows the shortcut, so Ctrl+Delete does not reach the focused control.
  if (Key == VK_DELETE && (Shift & ssCtrl)) {
    Key = 0;
    return;
  }
  if (Key == VK_F1) {
    Key = 0;
    ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
    return;
  }
  if (Key == VK_ESCAPE) {
    Key = 0;
    if (MostraMensagem(Sessao.Apelido() + QStringLiteral(", deseja sair da baixa multipla ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
      Close();
    return;
  }
  // Enter moves to the next field as Tab does. Buttons and the multi-line text return with Key
  // untouched, so they still get their own Enter.
  if (Key == VK_RETURN && !(Shift & (ssAlt | ssCtrl))) {
    QWidget* w = QApplication::focusWidget();
    if (!w || qobject_cast<QPushButton*>(w) || qobject_cast<QPlainTextEdit*>(w)) return;
    Key = 0;
    // The last filter wraps round to the first one.
    if (w == MultiTipo) InicioMultiVencimento->setFocus();
    else focusNextChild();
  }
}
