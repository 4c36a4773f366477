/*
 * Takes one withdrawal from typed fields to a written row. The click on Siga checks the amount,
 * the form and purpose, and then the balance, asks for confirmation, and only after that writes,
 * prints the voucher and, for a cash drop, shows and logs the documents made. The server's time is
 * read twice, once for the check and once for the writing. The four fields share one set of key
 * and focus handlers, which tell them apart by the sender.
 */
#include "pos/gui/CxGeralSaidaDinheiroCaixa.h"

#include <QLineEdit>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvImageGen.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralSaidaDinheiroCaixaRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"

TCaixaGeralSaidaDinheiro::TCaixaGeralSaidaDinheiro(QWidget* owner)
    : TForm(owner, QStringLiteral("CaixaGeralSaidaDinheiro")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  // CorFoco is turned off because CorEntrada and CorSaida set the colours of the fields here.
  CorFoco = false;
  for (QLineEdit* e : {EdCaixa, ValorRetirada, FormaRetirada, FinalidadeRetirada}) {
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(e)->OnEnter = [this](QObject* s) { CorEntrada(s); };
    kv::Eventos(e)->OnExit = [this](QObject* s) { CorSaida(s); };
  }
  kv::Eventos(BtSiga)->OnClick = [this](QObject* s) { BtSigaClick(s); };
  kv::Eventos(BtSair)->OnClick = [this](QObject* s) { BtSairClick(s); };
  // Moving the mouse over the panel restarts the idle time, as KeyPress does for typing.
  kv::Eventos(PnReceber)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  AjudaPeloNomeDoControle({LbCaixa, LbValorRetirada, LbFormaRetirada, LbFinalidadeRetirada, EdCaixa, ValorRetirada,
                           FormaRetirada, FinalidadeRetirada});
  // Runs last, since it styles the widgets that setupUi created.
  FormCreate(this);
}

void TCaixaGeralSaidaDinheiro::FormCreate(QObject*) {
  AjustaResolucao(this);
  // Without Variaveis the theme is skipped, but the buttons below still get their pictures and
  // captions.
  if (Variaveis) {
    for (QLabel* l : {LbCaixa, LbValorRetirada, LbFormaRetirada, LbFinalidadeRetirada}) {
      kv::DefineCorControle(l, Variaveis->CorSolida.Color);
      kv::DefineCorFonteControle(l, Variaveis->CorSolida.FontColor);
    }
    QPalette p = LbRetirada->palette();
    const QImage degradee = Variaveis->DegradeePadrao.Picture();
    // A theme without a picture leaves the title's present background brush in place.
    if (!degradee.isNull())
      p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(degradee).scaled(width(), LbRetirada->height())));
    p.setColor(QPalette::WindowText, SistemaEmExecucao() == u"Sardeno" ? Qt::black : Qt::white);
    LbRetirada->setPalette(p);
    PnBotoes->setMinimumHeight(Variaveis->BtBase32.Picture().height() + 6);
  }
  CarregaImagemBotao(BtSiga, CaminhoPrograma(QStringLiteral("\\bmp\\siga.bmp")), nullptr, true, QString());
  CarregaImagemBotao(BtSair, CaminhoPrograma(QStringLiteral("\\bmp\\saida.bmp")), nullptr, true, QString());
  FaceLegendaBotao(BtSiga, QStringLiteral("Siga"), 90, 32, QStringLiteral("desenho-certo"));
  FaceLegendaBotao(BtSair, QStringLiteral("Sair"), 90, 32, QStringLiteral("desenho-errado"));
}

int TCaixaGeralSaidaDinheiro::Executar() {
  // The till number is put in the field before the window shows, and BtSigaClick reads it back
  // from there.
  EdCaixa->setText(NumeroMaquina);
  adjustSize();
  return ShowModal();
}

void TCaixaGeralSaidaDinheiro::BtSigaClick(QObject*) {
  const MomentoServidor agora = AgoraServidor();  // the day whose balance the window checks
  const SessaoCaixa sessao = SessaoCaixaDoPrograma();
  SaidaDinheiro s;
  s.Caixa = EdCaixa->text();
  s.Empresa = EmpresaLogada;
  s.Data = agora.DataTexto;
  s.DataHora = agora.DataHoraTexto;
  s.Operador = ApelidoLogado;
  // A value that is no amount, or none above zero, is refused and nothing is written.
  NumeroDigitado valor = LeNumeroDigitado(ValorRetirada->text());
  // A number that reads well but is zero or less is turned into an invalid one with its own
  // reason, so one message branch serves both kinds of refusal.
  if (valor.Valido && valor.Valor <= 0) valor = {false, 0, QStringLiteral("deve ser maior que zero")};
  if (!valor.Valido)
    MostraMensagem(TextoNumeroRecusado(SessaoDoPrograma().Apelido(), LbValorRetirada->text(), valor),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, ValorRetirada);
  s.Valor = valor.Valor;
  // The field is rewritten in the display format, for example 1500 as 1.500,00 with Brazilian
  // separators. The question and the voucher take their amount from this text, while the row takes
  // s.Valor.
  ValorRetirada->setText(FormatFloat(QStringLiteral("#,##0.00"), s.Valor));
  s.Forma = FormaRetirada->text();
  // KeyPress raises letters as they are typed; text that reached the field another way is raised
  // here.
  s.Finalidade = FinalidadeRetirada->text().toUpper();
  if (VerificaCaracteresProibidos(SessaoDoPrograma().Apelido(), s.Finalidade, QStringLiteral("'")))
    FocaCampo(FinalidadeRetirada, QStringLiteral("S"));
  const RecusaEntrada recusa = ValidaSaidaDinheiro(sessao.Apelido(), s.Forma, s.Finalidade);
  // Only a refusal of the form points at FormaRetirada; any other one points at the purpose.
  if (recusa.Campo != CampoEntrada::Nenhum)
    MostraMensagem(recusa.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0,
                   recusa.Campo == CampoEntrada::Forma ? FormaRetirada : FinalidadeRetirada);
  // The balance is that of one form of payment, for this company, day, operator and till. With 300
  // held in the chosen form, a withdrawal of 400 is not covered by money held in another.
  const double saldo = SaldoFormaCaixa(sessao.Rede, s.Empresa, s.Data, s.Operador, s.Caixa, s.Forma);
  const QString semSaldo = RecusaSaldoSaida(sessao.Apelido(), s.Valor, saldo, s.Data, s.Caixa,
                                            ConfigLocalAtiva(QStringLiteral("MostraValorRetirada")));
  if (!semSaldo.isEmpty())
    MostraMensagem(semSaldo, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, ValorRetirada);
  // Only the exact answer SIM goes on. Any other leaves the window open with the fields as they
  // were, and nothing written.
  if (MostraMensagem(TextoConfirmaSaida(sessao.Apelido(), ValorRetirada->text(), s.Finalidade),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  // The row and the slip carry the moment it is written, once the question is
  // answered however long it stood open; the balance is checked again as the
  // withdrawal is written: one another workstation made from this till since
  // the check above may have taken it.
  const MomentoServidor gravacao = AgoraServidor();
  // The day may change too: a question opened at 23:59 and answered at 00:01 gives a row dated the
  // new day, though the first check used the old one.
  s.Data = gravacao.DataTexto;
  s.DataHora = gravacao.DataHoraTexto;
  DocumentosSangria docs;
  // A refusal at this point returns with the window still open and the fields kept, so the amount
  // can be changed and tried again. Exceptions of other types are not caught here.
  try {
    docs = GravaSaidaDinheiro(sessao, s, recibo::ConfigMaquina(QStringLiteral("contasangria")));
  } catch (const ERecusaLancamento& e) {
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, ValorRetirada);
    return;
  }
  // The voucher of the withdrawal written (a refused one prints none); one that
  // does not print leaves the withdrawal written all the same.
  if (ImprimeComprovanteDaSaida(sessao)) {
    // In these two systems the printer is selected before the voucher's lines are sent.
    if (SistemaEmExecucao() == u"Durudud" || SistemaEmExecucao() == u"Brisvel")
      SelecionaImpressora(ImpressoraPadraoLocal, QStringLiteral("Salão"), QStringLiteral("matricial"));
    const QStringList linhas = LinhasComprovanteRetirada(LinhaEmpresa1, s, ValorRetirada->text());
    ImprimeLinhasViewer(ComprovantePeloDriver(precontapapel), precontapapel, linhas);
  }
  // Uses the documents returned by the writing, so it can only come after it. The message is shown
  // before the log entry is made.
  if (EhSangria(s)) {
    MostraMensagem(TextoSangriaEfetivada(sessao.Apelido(), docs), QStringLiteral("Atençaão"), QStringLiteral("OK"), 0,
                   clYellow, 0, 0);
    GravaLog(QStringLiteral("SANGRIA"), DetalheLogSangria(s, docs));
  }
  // A refused writing and an answer other than SIM return earlier, so neither of them reaches this
  // close.
  Close();
}

void TCaixaGeralSaidaDinheiro::BtSairClick(QObject*) { Close(); }

void TCaixaGeralSaidaDinheiro::KeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  // Enter confirms only from the purpose, the last field. In the others the key goes on unchanged.
  // Clearing Key marks it as used.
  if (Key == QChar(13) && Sender == FinalidadeRetirada) {
    Key = QChar();
    BtSigaClick(BtSiga);
    return;
  }
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
    return;
  }
  kv::VirgulaDoTecladoNumerico(Key);
  if (Sender == FinalidadeRetirada) Key = Key.toUpper();
}

// The cast is unchecked, so this handler and CorSaida may be attached to line edits only.
void TCaixaGeralSaidaDinheiro::CorEntrada(QObject* Sender) {
  auto* e = static_cast<QLineEdit*>(Sender);
  e->selectAll();
  if (!e->isReadOnly()) kv::DefineCorControle(e, TColor(0x80FFFF));
  // The list of forms opens as soon as the field is entered, without a key. It is placed at the
  // field's lower left corner in screen coordinates, as wide as the field and eight field heights
  // tall: a field of 25 pixels gives 200.
  if (e == FormaRetirada && !e->isReadOnly()) {
    const QPoint p = e->mapToGlobal(QPoint(0, e->height()));
    MostraComboF3(QStringLiteral("formapag"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                  e->width(), p.x(), p.y(), e->height() * 8, e, true, nullptr, 0, FinalidadeRetirada);
  }
}

void TCaixaGeralSaidaDinheiro::CorSaida(QObject* Sender) {
  auto* e = static_cast<QLineEdit*>(Sender);
  // Tests the same condition as CorEntrada, so a read-only field keeps its own colour on entry and
  // on exit.
  if (!e->isReadOnly()) kv::DefineCorControle(e, clWhite);
}
