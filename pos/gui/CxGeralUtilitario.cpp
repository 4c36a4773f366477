/*
 * Runs the till's utilities menu from the table given by BotoesUtilitario: each entry is matched
 * to a widget by name, drawn, and shown or enabled by the rules and the user's rights. Clicks and
 * shortcut keys both end in Aciona, which hides the menu, has roda open the chosen tool, and then
 * shows the menu again or closes it. When a till database was given, the tools that need a session
 * or the last sale take them from it; otherwise they get the program's session or an empty number.
 * A reversed sale is remembered and reported to the caller when the menu ends.
 */
#include "pos/gui/CxGeralUtilitario.h"

#include <QApplication>
#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/gui/CxGeralNotaFiscal.h"
#include "fiscal/gui/NFCeMenuGeral.h"
#include "fiscal/sat/gui/SatCFe.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvImageGen.h"
#include "pos/CxArq.h"
#include "pos/CxGeralUtilitarioRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/Apurar.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "pos/gui/CxGeralEstornaVenda.h"
#include "pos/gui/CxGeralFechaCaixaOperador.h"
#include "pos/gui/CxGeralFechaCaixaSupervisor.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralReimprimirVenda.h"
#include "pos/gui/CxGeralSaidaDinheiroCaixa.h"
#include "stock/gui/EstMov.h"
#include "tef/gui/FrmTefNaoFiscal.h"

// The menu lives only for this call, and its answer is read after it closes: true when a sale was
// reversed from it. Db may be null, which means the menu was opened without a till.
bool AbreUtilitariosCaixa(QWidget* Pai, TCaixaDb* Db) {
  TCaixaGeralUtilitario menu(Db, Pai);
  menu.Executar();
  return menu.Estornou();
}

TCaixaGeralUtilitario::TCaixaGeralUtilitario(TCaixaDb* Db, QWidget* owner)
    : TForm(owner, QStringLiteral("CaixaGeralUtilitario")), db_(Db) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  // A right click on the panel or a button opens the help menu of the till's help.
  setProperty(PropriedadeArquivoAjuda, QStringLiteral("help_kelvorpaf"));
  for (const BotaoUtilitario& b : BotoesUtilitario()) {
    auto* botao = findChild<TImageGen*>(b.Nome);
    // An entry of the table with no widget on the form is passed over, so botoes_ holds only
    // buttons that exist.
    if (!botao) continue;
    botoes_.insert(b.Nome, botao);
    botao->setToolTip(b.Dica);
    // The name is copied into the handler, which is called long after the loop has ended.
    kv::Eventos(botao)->OnClick = [this, nome = b.Nome](QObject*) { Aciona(nome); };
  }
  kv::Eventos(ImTitulo)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  // In the Sardeno system the pictures' theme folder goes back to the system's
  // own, whatever the tools run from here left in it.
  OnClose = [](QObject*, TCloseAction&) {
    if (SistemaEmExecucao() == u"Sardeno")
      ChaveModulo = SistemaEmExecucao().toLower().remove(u' ');
  };
  // Must follow the loop above, because it looks the buttons up in botoes_.
  FormCreate(this);
}

void TCaixaGeralUtilitario::FormCreate(QObject*) {
  AjustaResolucao(this);
  if (Variaveis) {
    kv::DefineCorControle(PnUtil, Variaveis->CorSolida.Color);
    kv::DefineCorFonteControle(PnUtil, Variaveis->CorSolida.FontColor);
    const QImage titulo = Variaveis->DegradeePadrao.Picture();
    // The theme's picture behind the title, which stays readable over it.
    QPalette p = ImTitulo->palette();
    if (!titulo.isNull()) p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(titulo).scaled(width(), 40)));
    p.setColor(QPalette::WindowText, SistemaEmExecucao() == u"Sardeno" ? Qt::black : Qt::white);
    ImTitulo->setAutoFillBackground(true);
    ImTitulo->setPalette(p);
  }
  // The rules see the system, user type, fiscal model, rights and installed tools as they stand
  // now; the buttons are set from them once, when the window is built.
  ContextoUtilitario c;
  c.SistemaAtivo = SistemaEmExecucao();
  c.TipoUsuario = TipoUsuarioLogado;
  // The fiscal document of the till's session when opened from the till; the
  // program's when opened without one.
  c.ModeloDocFiscal = db_ ? db_->Sessao().Config.modelodocfiscalcx : modelodocfiscalcx;
  c.TemDireito = [](const QString& d) { return TemDireito(d); };
  // A tool counts as installed when its opener holds a function. The roda method tests the same
  // openers again before calling them.
  c.RelatorioInstalado = static_cast<bool>(AberturaDoRelatorioCaixa());
  c.PontoInstalado = static_cast<bool>(AberturaDoPontoCaixa());
  c.FtpInstalado = static_cast<bool>(AberturaDoFtpCaixa());
  c.TemCaixa = db_ != nullptr;
  for (const BotaoUtilitario& b : BotoesUtilitario()) {
    TImageGen* botao = botoes_.value(b.Nome);
    if (!botao) continue;
    CarregaImagemBotao(botao, CaminhoPrograma(QStringLiteral("\\btn\\") + b.Figura), nullptr, false,
                       QStringLiteral("40"));
    FaceLegendaBotao(botao, b.Legenda, 120, 64, b.Icone);
    // The label with the shortcut is found from the button's name with its first two letters
    // replaced: BtNfe gives LbNfe. A button without such a label is still set up.
    auto* rotulo = findChild<QLabel*>(QStringLiteral("Lb") + b.Nome.mid(2));
    if (rotulo) rotulo->setText(b.Atalho);
    // Visibility comes from the rule alone. For enabling, a menu right the user lacks comes before
    // the rule's own Habilitado.
    const EstadoBotaoUtilitario e = EstadoDoBotaoUtilitario(b.Nome, c);
    botao->setVisible(e.Visivel);
    if (rotulo) rotulo->setVisible(e.Visivel);
    // Without its right a button is greyed out and marked as such.
    if (!e.DireitoMenu.isEmpty() && !TemDireito(e.DireitoMenu))
      HabilitaBotao(botao, e.DireitoMenu, QStringLiteral("40"));
    else botao->setEnabled(e.Habilitado);
  }
}

void TCaixaGeralUtilitario::Executar() {
  adjustSize();
  ShowModal();
}

void TCaixaGeralUtilitario::Aciona(const QString& Botao) {
  TImageGen* b = botoes_.value(Botao);
  // Shortcut keys arrive here without passing through the widget, so a hidden or disabled button
  // has to be refused explicitly. Asking isVisibleTo tests the button's own state relative to the
  // menu, whether or not the menu itself is on screen.
  if (!b || !b->isEnabled() || !b->isVisibleTo(this)) return;
  // Leaving is settled before the menu is hidden, as there is no tool to run.
  if (Botao == u"BtSair") {
    Close();
    return;
  }
  hide();
  try {
    roda(Botao);
  } catch (...) {
    // A tool that ends by an exception would otherwise leave the menu hidden. It is shown again
    // and the exception goes on to the caller, except after the operator's closing, where the menu
    // stays hidden.
    if (!isVisible() && Botao != u"BtFechamentoOperadora") show();
    throw;
  }
  // The operator's closing and the head office's exchange end the menu.
  if (Botao == u"BtFechamentoOperadora" || Botao == u"BtFtp") {
    Close();
    return;
  }
  show();
}

// Opens the tool that belongs to a button name; a name it does not know does nothing. Most windows
// are local objects, destroyed when their branch ends and before Aciona shows the menu again.
void TCaixaGeralUtilitario::roda(const QString& Botao) {
  if (Botao == u"BtCaixaEntrada") {
    TCaixaGeralEntradaDinheiro j;
    j.Executar();
  } else if (Botao == u"BtCaixaRetirada") {
    TCaixaGeralSaidaDinheiro j;
    j.Executar();
  } else if (Botao == u"BtFtp") {
    // The first call fetches the opener and the second pair of parentheses runs it; an empty
    // opener is skipped.
    if (AberturaDoFtpCaixa()) AberturaDoFtpCaixa()();
  } else if (Botao == u"BtPonto") {
    if (AberturaDoPontoCaixa()) AberturaDoPontoCaixa()();
  } else if (Botao == u"BtRelatorio") {
    if (AberturaDoRelatorioCaixa()) AberturaDoRelatorioCaixa()(parentWidget());
  } else if (Botao == u"BtEditarCaixa") {
    // The wait cursor covers only the building of the window and is restored before the window
    // opens. Qt stacks these cursors, so each set needs its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TApuracaoCaixa j;
    QApplication::restoreOverrideCursor();
    j.EditarCaixa(QStringLiteral("Caixa"));
  } else if (Botao == u"BtFechamentoSupervisor") {
    TCxFechaCaixaSupervidor j;
    j.DbObs->show();
    j.PnObs->show();
    j.EditarCaixaGerente(QStringLiteral("Show"));
  } else if (Botao == u"BtFechamentoOperadora") {
    (new TCxFechaCaixaOperador)->executar();
  } else if (Botao == u"BtEstorno") {
    TCxGeralEstornaVendaFrm j(db_);
    j.ExecutarEstorno();
    // The flag is only ever raised here, so a later visit to this tool that reverses nothing does
    // not cancel an earlier reversal.
    if (j.Estornou()) estornou_ = true;
  } else if (Botao == u"BtReimprimirVenda") {
    // The release is asked before the window is built; a refusal simply leads back to the menu.
    if (LiberacaoSupervisor(QStringLiteral("Reimpressão Venda"), QStringLiteral("CaixaLiberaReimpressao"), QString(), 0,
                            0, 0, QString())) {
      // The reprint works in the till's session.
      TCxReimprimirVenda j(db_ ? db_->Sessao() : SessaoCaixaDoPrograma());
      j.Executar();
    }
  } else if (Botao == u"BtCpfEcf") {
    // The consumer typed here goes on the fiscal document of the till's sale.
    TCaixaGeralNotaPaulista j(db_ ? db_->Sessao() : SessaoCaixaDoPrograma());
    const std::optional<ConsumidorVenda> c = j.Executar(QStringLiteral("cpf"));
    // An empty result leaves the sale's consumer as it was, and without a till there is no sale to
    // apply it to.
    if (c && db_) AplicaConsumidor(db_->Venda, *c);
  } else if (Botao == u"BtNfe") {
    AbreNotaFiscalCaixa(nullptr, db_ ? db_->Venda.NumeroUltimaVenda : QString());
  } else if (Botao == u"BtNfce") {
    AbreMenuNFCe(false);
  } else if (Botao == u"BtSat") {
    AbreMenuSat(EmpresaLogada, db_ ? db_->Venda.NumeroUltimaVenda : QString());
  } else if (Botao == u"BtCalcular") {
    AbreCalculadora(QString());
  } else if (Botao == u"BtEditarMovimento") {
    // The movement documents of the till's sales, worked as the stock system.
    SessaoMovimento sessao = SessaoMovimentoDoPrograma(SessaoDoPrograma());
    if (db_) sessao.Base = db_->Sessao();
    // Must come after the base session is replaced, or the till's own system name would overwrite
    // it.
    sessao.Base.SistemaAtivo = QStringLiteral("Estoque");
    AbreMovimentoEstoqueModal({}, nullptr, &sessao);
  } else if (Botao == u"BtTefAdm") {
    // A setting made only of spaces counts as not defined.
    if (TipoTef.trimmed().isEmpty())
      MostraMensagem(ApelidoLogado + QStringLiteral(", você precisa definir na configuração primeiro ") +
                         QStringLiteral("tipo de tef que está utilizando !!!"),
                     QStringLiteral("Falta Configuração"), QStringLiteral("OK"), 0, clRed, 0, 0);
    else
      kvtef::ExecutarTefAdministrativo(this);
  }
}

void TCaixaGeralUtilitario::FormKeyDown(QObject*, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  if (Key == 0x1B) {
    Key = 0;
    Close();
    return;
  }
  // F1: the window's topic of the till's help.
  if (Key == 0x70) {
    Key = 0;
    // A negative tag is taken as topic 0.
    ChamaAjuda(QString::number(std::max(Tag(), 0)), QStringLiteral("help_kelvorpaf"));
    return;
  }
  const QChar letra = (Key >= 'A' && Key <= 'Z') ? QChar(Key) : QChar();
  // Besides the letters A to Z only F2 and F6 go on to the table of shortcuts.
  if (letra.isNull() && Key != 0x71 && Key != 0x75) return;
  // A letter works alone or with Alt. Combined with Ctrl or Shift it is left alone, and this limit
  // does not touch F2 and F6.
  if (!letra.isNull() && Shift != 0 && Shift != ssAlt) return;
  const QString botao = BotaoDaTecla(Key, letra);
  if (botao.isEmpty()) return;
  // The key is consumed only once a button was found for it; the others go on to their normal
  // handling.
  Key = 0;
  Aciona(botao);
}
