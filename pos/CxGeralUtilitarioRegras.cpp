#include "pos/CxGeralUtilitarioRegras.h"

#include <QSet>

namespace {
AberturaRelatorioCaixa& relatorio() {
  static AberturaRelatorioCaixa a;
  return a;
}
// The tools of other modules, not opened from here yet.
const QSet<QString> kAindaSemTela{QStringLiteral("BtNfe"),
                                  QStringLiteral("BtNfce"),
                                  QStringLiteral("BtTefAdm"),
                                  QStringLiteral("BtSat"),
                                  QStringLiteral("BtEditarMovimento"),
                                  QStringLiteral("BtPonto"),
                                  QStringLiteral("BtFtp")};
}  // namespace

const QList<BotaoUtilitario>& BotoesUtilitario() {
  static const QList<BotaoUtilitario> l{
      {"BtCaixaEntrada", "Entrada de dinheiro ( ALt + E )", "UtilCaixaEntrada", "Alt + E"},
      {"BtCaixaRetirada", "Retirada de dinheiro ( Alt + R )", "UtilCaixaRetirada", "Alt + R"},
      {"BtFechamentoOperadora", "Fechamento de caixa ( Alt + F )", "UtilFechamentoOperadora", "Alt + F"},
      {"BtFechamentoSupervisor", "Conferência de caixa supervisor ( Alt + S )", "UtilFechamentoSupervisor", "Alt + S"},
      {"BtNfe", "Nota fiscal eletrônica ( Alt + N )", "utilnfe", "Alt + N"},
      {"BtNfce", "Nota Fiscal de Consumidor ( Alt + C )", "nfce", "Alt + C"},
      {"BtTefAdm", "TEF administração ( Alt + T )", "UtilTefAdm", "Alt + T"},
      {"BtEditarMovimento", "Movimento de Vendas ( Alt + M )", "UtilEditarMovimento", "Alt + M"},
      {"BtPonto", "Ponto eletrônico", "submenuponto", "Alt + P"},
      {"BtRelatorio", "Gerar relatório de movimento", "UtilRelMovimento", ""},
      {"BtEditarCaixa", "Editar arquivo de movimento de caixa", "UtilEditarCaixa", ""},
      {"BtEstorno", "Estornar Produtos", "UtilEstornarVenda", ""},
      {"BtReimprimirVenda", "Reimprimir venda", "UtilReimprimirVenda", ""},
      {"BtExcluirVenda", "Excluir operação", "UtilExcluirVenda", ""},
      {"BtCpfEcf", "Coloca endereço e Cpf em impressão não fiscal", "UtilCpf", ""},
      {"BtFtp", "Enviar / Receber dados via Ftp Internet", "UtilFtp", ""},
      {"BtCalcular", "Calculadora", "UtilCalcular", ""},
      {"BtSat", "Administração SAT", "sat", ""},
      {"BtSair", "Saída", "SenhaSaida", ""},
  };
  return l;
}

EstadoBotao EstadoBotaoUtilitario(const QString& Nome, const ContextoUtilitario& c) {
  EstadoBotao e;
  const auto direito = [&](const char* d) { return c.TemDireito && c.TemDireito(QString::fromLatin1(d)); };
  const bool salao = c.SistemaAtivo == u"Durudud" || c.SistemaAtivo == u"Brisvel";
  const bool sat = c.ModeloDocFiscal.toUpper() == u"SAT-CFE";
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
  if (Nome == u"BtNfce" && sat) e.Visivel = e.Habilitado = false;
  if (Nome == u"BtSat" && !sat) e.Visivel = e.Habilitado = false;
  // The salon systems keep no sales to reverse, reprint or delete here.
  if (salao && (Nome == u"BtEstorno" || Nome == u"BtExcluirVenda" || Nome == u"BtReimprimirVenda" || Nome == u"BtNfe"))
    e.Visivel = false;
  if (salao && Nome == u"BtEditarCaixa") e.Habilitado = direito("GourmetEditarCaixa");
  if (kAindaSemTela.contains(Nome)) e.Habilitado = false;
  if (Nome == u"BtRelatorio") e.Habilitado = c.RelatorioInstalado;
  if (Nome == u"BtEstorno" && !c.TemCaixa) e.Habilitado = false;
  if (e.DireitoMenu.size() && e.Habilitado && !direito(e.DireitoMenu.toLatin1().constData())) e.Habilitado = false;
  return e;
}

QString BotaoDaTecla(int Tecla, QChar Letra) {
  if (Tecla == 0x71) return QStringLiteral("BtRelatorio");  // F2
  if (Tecla == 0x75) return QStringLiteral("BtCalcular");   // F6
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
      return {};
  }
}

void DefineAberturaRelatorioCaixa(AberturaRelatorioCaixa Abertura) { relatorio() = std::move(Abertura); }
const AberturaRelatorioCaixa& RelatorioCaixa() { return relatorio(); }
