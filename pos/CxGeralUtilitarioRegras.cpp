/*
 * Holds the cash till's utility buttons, decides for each whether it is shown and enabled, and
 * maps keys to them. The button name is the link: the list, the state rules and the key map all
 * use the same text, so a button renamed in one place has to be renamed in the others. The state
 * is worked out afresh from the context passed in. The only changeable state is three openings
 * (report, time clock, FTP), which other code registers with a Define function and reads back with
 * its AberturaDo counterpart.
 */
#include "pos/CxGeralUtilitarioRegras.h"

namespace {
// The value lives inside the function and is created at the first call, so an opening can be
// registered during program start-up without depending on the order in which files are
// initialised. The two functions below work the same way.
AberturaRelatorioCaixa& relatorio() {
  static AberturaRelatorioCaixa a;
  return a;
}
AberturaPontoCaixa& pontoCaixa() {
  static AberturaPontoCaixa a;
  return a;
}
AberturaFtpCaixa& ftpCaixa() {
  static AberturaFtpCaixa a;
  return a;
}
}  // namespace

// Built once and returned by reference, so callers may keep the reference. The shortcut text is
// not what answers a key: a new letter also needs its case in BotaoDaTecla, where F2 and F6 are
// found too although their buttons have no shortcut text here.
const QList<BotaoUtilitario>& BotoesUtilitario() {
  static const QList<BotaoUtilitario> l{
      {"BtCaixaEntrada", "Entrada de dinheiro ( ALt + E )", "UtilCaixaEntrada", "Alt + E", "Entrada",
       "desenho-dinheiro"},
      {"BtCaixaRetirada", "Retirada de dinheiro ( Alt + R )", "UtilCaixaRetirada", "Alt + R", "Retirada",
       "desenho-moeda"},
      {"BtFechamentoOperadora", "Fechamento de caixa ( Alt + F )", "UtilFechamentoOperadora", "Alt + F", "Fechamento",
       "system-lock-screen"},
      {"BtFechamentoSupervisor", "Conferência de caixa supervisor ( Alt + S )", "UtilFechamentoSupervisor", "Alt + S",
       "Conferência", "system-users"},
      {"BtNfe", "Nota fiscal eletrônica ( Alt + N )", "utilnfe", "Alt + N", "NF-e", "x-office-document"},
      {"BtNfce", "Nota Fiscal de Consumidor ( Alt + C )", "nfce", "Alt + C", "NFC-e", "text-x-generic"},
      {"BtTefAdm", "TEF administração ( Alt + T )", "UtilTefAdm", "Alt + T", "TEF", "network-transmit-receive"},
      {"BtEditarMovimento", "Movimento de Vendas ( Alt + M )", "UtilEditarMovimento", "Alt + M", "Movimento",
       "x-office-spreadsheet"},
      {"BtPonto", "Ponto eletrônico", "submenuponto", "Alt + P", "Ponto", "appointment-new"},
      {"BtRelatorio", "Gerar relatório de movimento", "UtilRelMovimento", "", "Relatório", "document-print-preview"},
      {"BtEditarCaixa", "Editar arquivo de movimento de caixa", "UtilEditarCaixa", "", "Editar Caixa",
       "accessories-text-editor"},
      {"BtEstorno", "Estornar Produtos", "UtilEstornarVenda", "", "Estorno", "edit-undo"},
      {"BtReimprimirVenda", "Reimprimir venda", "UtilReimprimirVenda", "", "Reimprimir", "document-print"},
      {"BtExcluirVenda", "Excluir operação", "UtilExcluirVenda", "", "Excluir", "edit-delete"},
      {"BtCpfEcf", "Coloca endereço e Cpf em impressão não fiscal", "UtilCpf", "", "CPF", "contact-new"},
      {"BtFtp", "Enviar / Receber dados via Ftp Internet", "UtilFtp", "", "Matriz / Filial", "network-workgroup"},
      {"BtCalcular", "Calculadora", "UtilCalcular", "", "Calculadora", "accessories-calculator"},
      {"BtSat", "Administração SAT", "sat", "", "SAT", "preferences-desktop-peripherals"},
      {"BtSair", "Saída", "SenhaSaida", "", "Saída", "system-log-out"},
  };
  return l;
}

// Rules run from general to particular and later ones overwrite earlier ones, so their order is
// part of the result. A name that no rule mentions keeps the defaults of EstadoBotaoUtilitario.
EstadoBotaoUtilitario EstadoDoBotaoUtilitario(const QString& Nome, const ContextoUtilitario& c) {
  EstadoBotaoUtilitario e;
  // With no TemDireito function given, every right counts as missing.
  const auto direito = [&](const char* d) { return c.TemDireito && c.TemDireito(QString::fromLatin1(d)); };
  const bool salao = c.SistemaAtivo == u"Durudud" || c.SistemaAtivo == u"Brisvel";
  const bool sat = c.ModeloDocFiscal.toUpper() == u"SAT-CFE";
  // Rights act in two ways: some hide the button at once, others are noted in DireitoMenu and only
  // disable it at the end.
  if (Nome == u"BtExcluirVenda") e.Visivel = direito("caixaexcluir");
  else if (Nome == u"BtEditarCaixa") e.Visivel = direito("caixaeditacaixa");
  else if (Nome == u"BtCaixaRetirada") e.Visivel = direito("caixaexefetivasangria");
  else if (Nome == u"BtCaixaEntrada") e.Visivel = direito("caixaexefetivasuprimento");
  else if (Nome == u"BtFechamentoSupervisor") e.Visivel = e.Habilitado = c.TipoUsuario == u"SUPERVISOR";
  else if (Nome == u"BtEditarMovimento") e.DireitoMenu = QStringLiteral("movimentover");
  else if (Nome == u"BtSat") e.DireitoMenu = QStringLiteral("cfesatver");
  else if (Nome == u"BtNfe") e.DireitoMenu = QStringLiteral("notaeletronicaacesso");
  else if (Nome == u"BtNfce") e.DireitoMenu = QStringLiteral("nfceemitir");
  else if (Nome == u"BtEstorno") e.DireitoMenu = QStringLiteral("CaixaEstornar");
  // The two fiscal buttons exclude each other: with SAT-CFE, in any letter case, BtNfce goes; with
  // any other model BtSat goes.
  if (Nome == u"BtNfce" && sat) e.Visivel = e.Habilitado = false;
  if (Nome == u"BtSat" && !sat) e.Visivel = e.Habilitado = false;
  // The salon systems keep no sales to reverse, reprint or delete here.
  if (salao && (Nome == u"BtEstorno" || Nome == u"BtExcluirVenda" || Nome == u"BtReimprimirVenda" || Nome == u"BtNfe"))
    e.Visivel = false;
  // Visibility still hangs on caixaeditacaixa, so in these systems a user needs both rights to see
  // the button and use it.
  if (salao && Nome == u"BtEditarCaixa") e.Habilitado = direito("GourmetEditarCaixa");
  if (Nome == u"BtFtp") e.Habilitado = c.FtpInstalado;
  if (Nome == u"BtRelatorio") e.Habilitado = c.RelatorioInstalado;
  if (Nome == u"BtPonto") e.Habilitado = c.PontoInstalado;
  // This only switches off: having a till doesn't enable a button that another rule disabled.
  if (Nome == u"BtEstorno" && !c.TemCaixa) e.Habilitado = false;
  // Has to stay after the rules that assign Habilitado, or one of them could enable the button
  // again. It only takes away: BtEstorno with a till but without CaixaEstornar ends disabled, its
  // visibility unchanged.
  if (e.DireitoMenu.size() && e.Habilitado && !direito(e.DireitoMenu.toLatin1().constData())) e.Habilitado = false;
  return e;
}

// Function keys are tested before the letter. The result is only a name: neither Alt nor the
// button's state is looked at here, so the caller has to check both.
QString BotaoDaTecla(int Tecla, QChar Letra) {
  if (Tecla == 0x71) return QStringLiteral("BtRelatorio");  // F2
  if (Tecla == 0x75) return QStringLiteral("BtCalcular");   // F6
  // Upper case is taken first, so e and E give the same button.
  switch (Letra.toUpper().unicode()) {
    case 'C':
      return QStringLiteral("BtNfce");
    case 'E':
      return QStringLiteral("BtCaixaEntrada");
    case 'F':
      return QStringLiteral("BtFechamentoOperadora");
    case 'M':
      return QStringLiteral("BtEditarMovimento");
    case 'N':
      return QStringLiteral("BtNfe");
    case 'P':
      return QStringLiteral("BtPonto");
    case 'R':
      return QStringLiteral("BtCaixaRetirada");
    case 'S':
      return QStringLiteral("BtFechamentoSupervisor");
    case 'T':
      return QStringLiteral("BtTefAdm");
    default:
      // An empty name means the key belongs to no button.
      return {};
  }
}

// A second registration replaces the first.
void DefineAberturaRelatorioCaixa(AberturaRelatorioCaixa Abertura) { relatorio() = std::move(Abertura); }
// The reference is to the stored value itself, so a later registration shows through it; before
// any, it is a default-constructed one.
const AberturaRelatorioCaixa& AberturaDoRelatorioCaixa() { return relatorio(); }

void DefineAberturaPontoCaixa(AberturaPontoCaixa Abertura) { pontoCaixa() = std::move(Abertura); }
const AberturaPontoCaixa& AberturaDoPontoCaixa() { return pontoCaixa(); }

// Separate from the context's FtpInstalado: registering an opening here doesn't by itself enable
// BtFtp.
void DefineAberturaFtpCaixa(AberturaFtpCaixa Abertura) { ftpCaixa() = std::move(Abertura); }
const AberturaFtpCaixa& AberturaDoFtpCaixa() { return ftpCaixa(); }
