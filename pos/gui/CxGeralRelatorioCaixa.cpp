/*
 * Lets a cashier choose one of six till reports, set its period and filters, and run it. Opening
 * goes through a supervisor release first. Focus on a report's radio button rearranges the dates
 * and the visible filters, and running it validates the dates, gathers the fields into one filter
 * and hands that to the builder of the chosen report. Builders that show progress do so through
 * callbacks onto two gauges of this window. The operator field and the all-operators box are kept
 * in step by their handlers.
 */
#include "pos/gui/CxGeralRelatorioCaixa.h"

#include <QLineEdit>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxGeralRelatorioDemonstrativoVenda.h"
#include "pos/CxGeralRelatorioFechamentoCaixa.h"
#include "pos/CxRelatorioGeral.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/CxGeralRelatorioDetalheRecebimento.h"

namespace {

// TColor holds red in its lowest byte and blue in the third, the reverse of the usual RRGGBB
// notation.
const TColor AmareloClaro = TColor(0x80FFFF);  // red 255, green 255, blue 128
}

// Hooks every handler before FormCreate fills the fields, so a text set there can already reach a
// change handler such as CbOperadorChange.
TCaixaGeralRelatorio::TCaixaGeralRelatorio(QWidget* owner) : TForm(owner, QStringLiteral("CaixaGeralRelatorio")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetFormStyle(fsStayOnTop);
  KeyPreview = true;
  CorFoco = false;
  Etapa->SetKind(gkPie);
  // These scales are only starting values; a report that calls Maximo replaces them and sets the
  // gauge back to zero.
  Etapa->SetMaxValue(4);
  Progresso->SetMaxValue(5);
  const std::pair<QRadioButton*, RelatorioCaixa> relatorios[] = {{CkCaixaFast, RelatorioCaixa::Fechamento},
                                                                 {CkDemonstrativoVenda, RelatorioCaixa::Demonstrativo},
                                                                 {CkDetalheRecebimento, RelatorioCaixa::Recebimentos},
                                                                 {CkSintetico, RelatorioCaixa::Sintetico},
                                                                 {CkRelatorioX, RelatorioCaixa::LeituraX},
                                                                 {CkCaixaTela, RelatorioCaixa::FechamentoAntigo}};
  for (const auto& [botao, relatorio] : relatorios) {
    // The plain copy is there for the lambda: before C++20 a structured binding cannot be
    // captured. It also gives each button its own report value.
    const RelatorioCaixa r = relatorio;
    // The arrangement follows the focus, not the click, so moving through the buttons with the
    // keyboard resets the dates too. Dates typed earlier are lost when another report's button is
    // entered.
    kv::Eventos(botao)->OnEnter = [this, r](QObject*) { ArrumaRelatorio(r); };
    kv::Eventos(botao)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  }
  for (QCheckBox* c : {CkDiretoImpressora, CkOperador, CkVendas, CkEmVendasUsarEmissao, CkMostrePagamento,
                       CkPagamentoResumido, CkOs, CkOp, CkProdutos, CkSemPagamento})
    kv::Eventos(c)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  for (QLineEdit* e : {DataInicioSangria, DataFimSangria, EdCaixa, CbOperador, CbEmpresa, DataSemPagamento}) {
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(e)->OnEnter = [this](QObject* s) { CorEntrada(s); };
    kv::Eventos(e)->OnExit = [this](QObject* s) { CorSaida(s); };
  }
  kv::Eventos(CkOperador)->OnClick = [this](QObject* s) { CkOperadorClick(s); };
  kv::Eventos(CbOperador)->OnChange = [this](QObject* s) { CbOperadorChange(s); };
  kv::Eventos(BtSangriaSiga)->OnClick = [this](QObject* s) { SangriaSigaClick(s); };
  kv::Eventos(BtDefineImpressora)->OnClick = [this](QObject* s) { BtDefineImpressoraClick(s); };
  kv::Eventos(BtSangriaSaida)->OnClick = [this](QObject* s) { SangriaSaidaClick(s); };
  // The calendar takes the top before the left; the label's place is added to the window's to get
  // a place on the screen.
  kv::Eventos(LbRelatorioInicio)->OnClick = [this](QObject*) {
    MostraCalendario(DataInicioSangria, nullptr, LbRelatorioInicio->y() + y(), LbRelatorioInicio->x() + x());
  };
  kv::Eventos(LbRelatorioFim)->OnClick = [this](QObject*) {
    MostraCalendario(DataFimSangria, nullptr, LbRelatorioFim->y() + y(), LbRelatorioFim->x() + x());
  };
  kv::Eventos(LbSemPagamento)->OnClick = [this](QObject*) {
    MostraCalendario(DataSemPagamento, nullptr, DataSemPagamento->y() + y(), DataSemPagamento->x() + x());
  };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  FormCreate(this);
}

// Puts the screen in the state of the closing report, dated by the server's clock. Pictures and
// colours come from shared settings, while company, operator and till start as those of the login
// and the workstation.
void TCaixaGeralRelatorio::FormCreate(QObject*) {
  AjustaResolucao(this);
  CarregaImagemBotao(BtDefineImpressora,
                     CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\PeqImpressora")),
                     nullptr, true, QString());
  CarregaImagemBotao(BtSangriaSiga,
                     CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\Peqsiga")), nullptr,
                     true, QString());
  CarregaImagemBotao(BtSangriaSaida,
                     CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\PeqSair")), nullptr,
                     true, QString());
  FaceLegendaBotao(BtDefineImpressora, QStringLiteral("Impressora"), 100, 32, QStringLiteral("printer"));
  FaceLegendaBotao(BtSangriaSiga, QStringLiteral("Executar"), 90, 32, QStringLiteral("desenho-certo"));
  FaceLegendaBotao(BtSangriaSaida, QStringLiteral("Saída"), 90, 32, QStringLiteral("desenho-errado"));
  const QString hoje = AgoraServidor().DataTexto;
  const ArranjoRelatorioCaixa a = ArranjoDoRelatorio(RelatorioCaixa::Fechamento, hoje);
  DataInicioSangria->setText(a.Inicio);
  DataFimSangria->setText(a.Fim);
  DataSemPagamento->setText(InicioSemPagamento(QDate::fromString(hoje, QStringLiteral("dd/MM/yyyy"))));
  // Without the shared settings object the window keeps its plain look; the fields below are
  // filled either way.
  if (Variaveis) {
    // The panel leaves 6 pixels around the button picture: a picture 32 high gives a minimum of
    // 38.
    Pn1->setMinimumHeight(Variaveis->BtBase32.Picture().height() + 6);
    QPalette p = ImTitulo->palette();
    const QImage degradee = Variaveis->DegradeePadrao.Picture();
    if (!degradee.isNull()) p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(degradee)));
    ImTitulo->setAutoFillBackground(true);
    ImTitulo->setPalette(p);
    kv::DefineCorFonteControle(LbTitulo, Variaveis->CorLetraDegradee.FontColor);
    for (QWidget* w : std::initializer_list<QWidget*>{LbRelatorioInicio,
                                                      LbRelatorioFim,
                                                      LbRelatorioCaixa,
                                                      LbRelatorioOperador,
                                                      LbEmpresa,
                                                      LbSemPagamento,
                                                      CkCaixaFast,
                                                      CkDemonstrativoVenda,
                                                      CkDetalheRecebimento,
                                                      CkSintetico,
                                                      CkRelatorioX,
                                                      CkCaixaTela,
                                                      CkDiretoImpressora,
                                                      CkOperador,
                                                      CkVendas,
                                                      CkEmVendasUsarEmissao,
                                                      CkMostrePagamento,
                                                      CkPagamentoResumido,
                                                      CkOs,
                                                      CkOp,
                                                      CkProdutos,
                                                      CkSemPagamento}) {
      kv::DefineCorControle(w, Variaveis->CorSolida.Color);
      kv::DefineCorFonteControle(w, Variaveis->CorSolida.FontColor);
    }
  }
  CbEmpresa->setText(EmpresaLogada.trimmed());
  // Without this right the report stays on the company logged in. The silver colour stays as well,
  // because CorSaida leaves disabled fields alone.
  if (!TemDireito(QStringLiteral("relatoriocaixaalterarempresa"))) {
    CbEmpresa->setEnabled(false);
    kv::DefineCorControle(CbEmpresa, clSilver);
  }
  CbOperador->setText(ApelidoLogado);
  EdCaixa->setText(NumeroMaquina);
}

// Uses colour 0 when the shared settings are absent, so the release can be asked for without them.
bool TCaixaGeralRelatorio::Libera() {
  return LiberacaoSupervisor(TituloLiberacaoRelatorio(), DireitoLiberacaoRelatorio(), QString(), 1,
                             Variaveis ? static_cast<int>(Variaveis->CorSolida.Color) : 0, 0,
                             MotivoLiberacaoRelatorio(NumeroMaquina));
}

// The final size comes from the inner panel's size hint plus 10 pixels of height, so it replaces
// what adjustSize set just before.
int TCaixaGeralRelatorio::executar() {
  adjustSize();
  resize(PnSangria->sizeHint().width(), PnSangria->sizeHint().height() + 10);
  return ShowModal();
}

// Fits the dates and the visible filters to one report. Hiding a box does not untick it, and
// Filtro reads hidden boxes too, so a choice made for one report is still passed on when another
// is run.
void TCaixaGeralRelatorio::ArrumaRelatorio(RelatorioCaixa r) {
  const ArranjoRelatorioCaixa a = ArranjoDoRelatorio(r, AgoraServidor().DataTexto);
  // The mask goes in before the text, because QLineEdit fits a text to the mask in force when it
  // is set. The part after the semicolon makes the underscore the blank character.
  for (QLineEdit* e : {DataInicioSangria, DataFimSangria}) e->setInputMask(a.Mascara + QStringLiteral(";_"));
  DataInicioSangria->setText(a.Inicio);
  DataFimSangria->setText(a.Fim);
  for (QWidget* w : std::initializer_list<QWidget*>{CkMostrePagamento, CkOp, CkSemPagamento, CkPagamentoResumido,
                                                    LbSemPagamento, DataSemPagamento})
    w->setVisible(a.Pagamentos);
  CkEmVendasUsarEmissao->setVisible(a.Emissao);
  for (QWidget* w : std::initializer_list<QWidget*>{CkVendas, CkProdutos, CkOs}) w->setVisible(a.Vendas);
  CbOperador->setVisible(a.Operador);
  LbRelatorioOperador->setVisible(a.Operador);
  CkOperador->setVisible(a.TodosOperadores);
  CkDiretoImpressora->setVisible(a.DiretoImpressora);
  // The till number is shown here but not hidden again, so it stays visible when a later choice
  // does not ask for it.
  if (a.MostraCaixa) {
    EdCaixa->setVisible(true);
    LbRelatorioCaixa->setVisible(true);
  }
}

// The X reading is what remains when none of the five buttons tested is checked, so it has no test
// of its own. A new report needs its test above the last line, or it would run as an X reading.
RelatorioCaixa TCaixaGeralRelatorio::Escolhido() const {
  if (CkCaixaTela->isChecked()) return RelatorioCaixa::FechamentoAntigo;
  if (CkCaixaFast->isChecked()) return RelatorioCaixa::Fechamento;
  if (CkDemonstrativoVenda->isChecked()) return RelatorioCaixa::Demonstrativo;
  if (CkDetalheRecebimento->isChecked()) return RelatorioCaixa::Recebimentos;
  if (CkSintetico->isChecked()) return RelatorioCaixa::Sintetico;
  return RelatorioCaixa::LeituraX;
}

// A snapshot of the fields at the moment of the call. SangriaSigaClick therefore calls it only
// after clearing the options the old closing does not take.
FiltroRelatorioCaixa TCaixaGeralRelatorio::Filtro() const {
  FiltroRelatorioCaixa f;
  f.Empresa = CbEmpresa->text();
  f.Operador = CbOperador->text();
  f.Caixa = EdCaixa->text();
  f.Inicio = MomentoDigitadoNoCampo(DataInicioSangria);
  f.Fim = MomentoDigitadoNoCampo(DataFimSangria);
  f.SistemaAtivo = SistemaEmExecucao();
  f.Vendas = CkVendas->isChecked();
  f.Produtos = CkProdutos->isChecked();
  f.Os = CkOs->isChecked();
  f.Op = CkOp->isChecked();
  f.SemPagamento = CkSemPagamento->isChecked();
  f.MostrePagamento = CkMostrePagamento->isChecked();
  // The box asks for a summary while the filter asks for detail, hence the negation: ticked gives
  // false.
  f.Detalhado = !CkPagamentoResumido->isChecked();
  f.DataSemPagamento = DataDigitadaNoCampo(DataSemPagamento);
  f.UsarEmissao = CkEmVendasUsarEmissao->isChecked();
  return f;
}

// The order matters: dates are checked first, then the run is logged, options are cleared, and
// only then is the filter read. Alt+S arrives here as well as the button.
void TCaixaGeralRelatorio::SangriaSigaClick(QObject*) {
  // Each date checked as the reports read it: a blank inside a number
  // ("1_/12/2026", which the field's text gives as "1/12/2026") is no date.
  ValidaDataHoraDigitada(SessaoDoPrograma().Apelido(), TextoDoCampo(DataInicioSangria),
                         QStringLiteral("a data início "), DataInicioSangria);
  ValidaDataHoraDigitada(SessaoDoPrograma().Apelido(), TextoDoCampo(DataFimSangria), QStringLiteral("a data fim "),
                         DataFimSangria);
  // The date for sales without payment is checked only when its box is ticked, so an unused date
  // does not hold up the report.
  if (CkSemPagamento->isChecked())
    ValidaDataDigitada(SessaoDoPrograma().Apelido(), TextoDoCampo(DataSemPagamento),
                       QStringLiteral("a data início sem pagamento"), DataSemPagamento);
  GravaLog(QStringLiteral("RELATÓRIO"), QStringLiteral("Relatório de Caixa"));
  const RelatorioCaixa r = Escolhido();
  // These options are cleared on the screen itself, not just in the filter, so they stay cleared
  // after the report ends.
  if (r == RelatorioCaixa::FechamentoAntigo) {
    CkOp->setChecked(false);
    CkSemPagamento->setChecked(false);
    CkPagamentoResumido->setChecked(false);
    DataSemPagamento->clear();
  }
  // The first set of callbacks drives the pie and the second the bar. After Maximo(8) and three
  // calls of Avanca, the gauge stands at 3 of 8. They capture this window, so a builder may use
  // them only while it is open.
  ProgressoRelatorio etapa, linhas;
  etapa.Maximo = [this](int m) {
    Etapa->SetMaxValue(m);
    Etapa->SetProgress(0);
  };
  etapa.Avanca = [this] { Etapa->AddProgress(1); };
  linhas.Maximo = [this](int m) {
    Progresso->SetMaxValue(m);
    Progresso->SetProgress(0);
  };
  linhas.Avanca = [this] { Progresso->AddProgress(1); };
  const bool painel = r == RelatorioCaixa::Fechamento || r == RelatorioCaixa::FechamentoAntigo;
  if (painel) PnProgresso->show();
  // However the report ends (shown, nothing found, or stopped by an error), the
  // window comes back as it was: a modal window left minimised, over the hidden
  // utilities, would leave the till with nothing on screen.
  struct Restaura {
    TCaixaGeralRelatorio* j;
    bool normal;
    ~Restaura() {
      j->PnProgresso->hide();
      if (normal) j->showNormal();
    }
  } restaura{this, r == RelatorioCaixa::Fechamento};
  const FiltroRelatorioCaixa f = Filtro();
  const SessaoCaixa sessao = SessaoCaixaDoPrograma();
  switch (r) {
    case RelatorioCaixa::Fechamento:
      MontaRelatorioCaixa(sessao, f, linhas, [this] { showMinimized(); });
      break;
    case RelatorioCaixa::Recebimentos:
      // This report is not covered by the test above, so it shows the panel itself. Its callback
      // can hide the panel before the builder returns, and hiding it again in the destructor does
      // no harm.
      PnProgresso->show();
      MontaRecebimentoDetalhado(f, linhas, [this] { PnProgresso->hide(); });
      break;
    case RelatorioCaixa::Sintetico:
      MontaRelatorioGeral(sessao, f, true, etapa);
      break;
    case RelatorioCaixa::LeituraX:
      MontaLeituraX(sessao, f);
      break;
    case RelatorioCaixa::Demonstrativo:
      MontaDemonstrativoVenda(sessao, f, etapa, linhas);
      break;
    case RelatorioCaixa::FechamentoAntigo:
      MontaFechamentoCaixa(sessao, f, etapa, linhas);
      break;
  }
}

void TCaixaGeralRelatorio::BtDefineImpressoraClick(QObject*) { AbreEscolhaImpressora(); }

void TCaixaGeralRelatorio::SangriaSaidaClick(QObject*) { Close(); }

// The field's new text is worked out from the box, the current text and the logged-in user, so
// unticking can bring a name back.
void TCaixaGeralRelatorio::CkOperadorClick(QObject*) {
  CbOperador->setText(OperadorAoMarcarTodos(CkOperador->isChecked(), CbOperador->text(), ApelidoLogado));
}

void TCaixaGeralRelatorio::CbOperadorChange(QObject*) {
  // A name in the field cancels the choice of all operators. A blank text leaves the box alone;
  // otherwise emptying the field, as that choice may do, would undo it.
  if (!CbOperador->text().trimmed().isEmpty()) CkOperador->setChecked(false);
}

// Key is passed by reference: what is left in it is what goes on to the field, so changing its
// case or clearing it here is enough. Each key also restarts the idle count.
void TCaixaGeralRelatorio::KeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  // The till number is kept in lower case and the company code in upper case,
  // as the movements and documents store them (a till typed "A0" would match none).
  if (Sender == EdCaixa) Key = Key.toLower();
  else if (Sender == CbEmpresa) Key = Key.toUpper();
  // The two moments as typed, each blank in its place: the boxes' texts drop
  // the blanks, so "_5/12/2026" and "05/12/2026" differed while "1_/12" and "_1/12"
  // were alike.
  if (Sender == DataFimSangria && MomentoDigitadoNoCampo(DataFimSangria) != MomentoDigitadoNoCampo(DataInicioSangria)) {
    CkOperador->setChecked(true);
    // The handler is called directly, so the operator field is updated even if the box was already
    // ticked.
    CkOperadorClick(CkOperador);
  }
  // Enter moves to the next control and Esc closes the window; both are cleared first so that no
  // control handles them again.
  if (Key == QChar(13)) {
    Key = QChar();
    kv::FocaProximo(static_cast<QWidget*>(Sender));
  } else if (Key == QChar(27)) {
    Key = QChar();
    Close();
  }
}

void TCaixaGeralRelatorio::FormKeyDown(QObject*, int& Key, TShiftState Shift) {
  if (Key == VK_F1) {
    Key = 0;
    ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
  } else if (Shift == ssAlt && Key == 'I') {
    Key = 0;
    BtDefineImpressoraClick(BtDefineImpressora);
  } else if (Shift == ssAlt && Key == 'S') {
    Key = 0;
    SangriaSigaClick(BtSangriaSiga);
  }
}

// The cast relies on this handler being hooked only to line edits, as the constructor does. The
// operator and company fields also open a pick list on entry.
void TCaixaGeralRelatorio::CorEntrada(QObject* Sender) {
  auto* e = static_cast<QLineEdit*>(Sender);
  e->selectAll();
  kv::DefineCorControle(e, AmareloClaro);
  if (e == CbOperador || e == CbEmpresa) {
    // The list opens at the field's lower left corner in screen coordinates, as wide as the field
    // and eight times as high: a field 24 pixels high gets a list of 192.
    const QPoint p = e->mapToGlobal(QPoint(0, e->height()));
    if (e == CbOperador)
      MostraComboF3(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("Apelido"),
                    QStringLiteral(" where direitosenha is not null and direitosenha<>'' and (demissao is null or "
                                   "demissao=0)"),
                    e->width(), p.x(), p.y(), e->height() * 8, e, false, nullptr, 0, nullptr);
    else
      MostraComboF3(QStringLiteral("empresa"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                    e->width(), p.x(), p.y(), e->height() * 8, e, false, nullptr, 0, nullptr);
  }
}

// A disabled field keeps its colour, so the locked company field does not turn white and look open
// for typing.
void TCaixaGeralRelatorio::CorSaida(QObject* Sender) {
  auto* e = static_cast<QWidget*>(Sender);
  if (e->isEnabled()) kv::DefineCorControle(e, clWhite);
}

// The window lives on the stack and is shown modally, so it is destroyed when this returns. It is
// already built when the release is asked for, and a refusal ends here without showing it.
void AbreRelatorioCaixa(QWidget* Pai) {
  TCaixaGeralRelatorio f(Pai);
  if (f.Libera()) f.executar();
}
