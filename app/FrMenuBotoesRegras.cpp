#include "app/FrMenuBotoesRegras.h"

#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"

const QList<BotaoMenu>& BotoesMenuCaixa() {
  static const QList<BotaoMenu> b = {
      {"ImMenuCaixa", "Venda de Caixa", 0, "\\caixa", "desenho-dinheiro", "caixaver"},
      {"ImMenuBalcao", "Vendas de Balcão", 1, "\\balcao", "system-users", "balcaover"},
      {"ImMenuExpedicao", "Expedição", 2, "\\expedicao", "desenho-caminhao", "caixaexpedicaoacesso"},
      {"ImMenuEnvelope", "Cadastro de numeração de envelope", 0, "\\envelope", "mail-attachment", "caixaenvelopever"},
      {"ImMenuConsulta", "Consulta de produtos", 4, "\\consulta", "system-search", "caixaconsultaver"},
      {"ImMenuTransferencia", "Transferência de produtos entre empresas", 5, "\\transferencia",
       "network-transmit-receive", "caixaTransfere"},
      {"ImMenuPromocao", "Tabela de promoção", 6, "\\promocao", "emblem-favorite", "caixaPromocao"},
      {"ImMenuSat", "Acesso ao Menu do Sat", 6, "\\sat", "application-certificate", "cfesatver"},
  };
  return b;
}

const QList<BotaoMenu>& BotoesSubMenu() {
  static const QList<BotaoMenu> b = {
      {"ImMenuTelefone", "Telefones da Kelvor", 18, "\\submenutelefone", "x-office-address-book", ""},
      {"ImMenuPonto", "Ponto Eletrônico", 17, "\\submenuponto", "appointment-new", ""},
      {"ImMenuQuastro", "Quastro", 19, "\\submenuQuastro", "network-workgroup", ""},
      {"ImMenuAgendaTelefone", "Agenda de telefone", 22, "\\submenuAgendaTelefone", "address-book-new", "agendaver"},
      {"ImMenuAgendaVisita", "Agenda de visita", 23, "\\submenuAgendaVisita", "office-calendar", ""},
      {"ImMenuMestre", "Curso áudio visual", 8, "\\submenuMestre", "video-x-generic", ""},
      {"ImMenuOrvanta", "Orvanta", 9, "\\submenuOrvanta", "x-office-calendar", ""},
      {"ImMenuDireitoAutoral", "Direitos Autorais", 11, "\\submenuDireitoAutoral", "emblem-important", ""},
      {"ImMenuHelp", "Como usar o sistema", 0, "\\submenuhelp", "help-browser", ""},
      {"ImMenuInternet", "Browser e Email", 20, "\\submenuInternet", "internet-web-browser", "webacesso"},
      {"ImMenuCalculadora", "Calculadora", 347, "\\submenuCalculadora", "accessories-calculator", ""},
      {"ImMenuSaida", "Trocar de Usuário", 21, "\\submenuSaida", "system-log-out", ""},
      {"ImMenuInfo", "Informações do sistema", 15, "\\submenuinfo", "dialog-information", ""},
  };
  return b;
}

const QList<BotaoMenu>& BotoesMenuEstoque() {
  constexpr auto comDireito = ExibeBotao::ComDireito;
  static const QList<BotaoMenu> b = {
      // First row.
      {"BtEstoque", "Cadastro de Produtos, Serviços, Mat Prima e Locação", 86, "\\estoque", "package-x-generic",
       "estverestoque"},
      {"Movimento", "Movimentação de Produtos, Serviços, Mat Prima e Locação", 87, "\\movimento", "go-jump",
       "MovimentoVer"},
      {"Ajuste", "Ajuste de saldo de Estoque", 89, "\\Ajuste", "preferences-system", "verajusteestoque"},
      {"Sintegra60", "Sintegra Tipo 60A", 148, "\\sintegra60", "x-office-document", "versintegra"},
      {"Contagem", "Contagem de Estoque", 149, "\\Contagem", "view-refresh", "contagemver"},
      {"Kit", "Despesas", 150, "\\Kit", "zip", "VerKit"},
      {"UnirVenda", "Gera uma única Nota Fiscal em Pré-pedido de Varias vendas,Ordem Serviço,Pedido...", 151,
       "\\UnirVenda", "edit-paste", "estoqueunirvendas"},
      {"TabelaPreco", "Tabela de multiplos preços de produto", 0, "\\tabelapreco", "x-office-spreadsheet",
       "estoquemultiplover", comDireito},
      {"AjustePreco", "Alteração de preço de produtos", 0, "\\Ajustepreco", "desenho-moeda", "verajusteprecoestoque",
       comDireito},
      {"btnMDFe", "MDFe", 0, "\\mdfe", "text-x-generic", "", ExibeBotao::Sempre},
      // Second row.
      {"BtGrupo", "Grupo de Produtos, Mat Prima, Serviço e Locação", 152, "\\grupo", "folder", "vergrupo"},
      {"BtSubGrupo", "Sub-Grupo de Produtos, Mat Prima, Serviço e Locação", 153, "\\SubGrupo", "folder-remote",
       "versubgrupo"},
      {"GrupoxSubGrupo", "Relação Grupo x SubGrupo", 154, "\\GrupoxSubGrupo", "network-workgroup", "grusubver"},
      {"Tributo", "Tabela de Tributos", 155, "\\Tributo", "accessories-calculator", "vertributo"},
      {"Natureza", "Natureza da Operação", 156, "\\Natureza", "document-properties", "vernatureza"},
      {"Unidade", "Tabela de unidade", 157, "\\Unidade", "edit-select-all", "verunidade"},
      {"Transporte", "Tabela de Transportadora", 158, "\\Transporte", "desenho-caminhao", "transportesver"},
      {"ImMenuTransferencia", "Transferência de produtos entre empresas", 0, "\\transferencia",
       "network-transmit-receive", "estoquetransfere"},
      {"ImMenuPromocao", "Tabela de promoção", 0, "\\Promocao", "emblem-favorite", "tabelaestoquepromocao"},
      {"btnCTe", "CTe", 0, "\\cte", "text-x-generic", "", ExibeBotao::Sempre},
  };
  return b;
}

const QList<TabelaMenu>& TabelasMenuEstoque() {
  static const QList<TabelaMenu> t = {
      {"Sintegra60", "EditarSint60A", ""},
      {"TabelaPreco", "EditarEstoquePreco", "Multiplos Preços de produto"},
      {"BtGrupo", "EditarGrupo", ""},
      {"BtSubGrupo", "EditarSubGrupo", ""},
      {"GrupoxSubGrupo", "EditarGruSub", ""},
      {"Tributo", "EditarTributo", ""},
      {"Natureza", "EditarNatureza", ""},
      {"Unidade", "EditarUnidade", ""},
      {"Transporte", "EditarTransportadora", "Tabela de Transportadora"},
  };
  return t;
}

bool BotaoVisivel(const BotaoMenu& Botao) {
  switch (Botao.Exibe) {
    case ExibeBotao::Sempre:
      return true;
    case ExibeBotao::ComDireito:
      return TemDireito(Botao.Direito);
    case ExibeBotao::Nunca:
      break;
  }
  return false;
}

QString TemaMenuEstoque(const QString& SistemaAtivo, const QString& Tema) {
  static const QStringList erp = {QStringLiteral("Frente de Caixa"), QStringLiteral("Estoque"),
                                  QStringLiteral("Producao"), QStringLiteral("Erp")};
  return erp.contains(SistemaAtivo) ? QStringLiteral("erp") : Tema;
}

CaixaDoMenu TelaDoCaixa(const QString& TipoCaixa) {
  const QString tipo = TipoCaixa.isEmpty() ? QStringLiteral("Loja") : TipoCaixa;
  if (tipo == u"Loja") return CaixaDoMenu::Balcao;
  // The supermarket till serves every type the list's text contains ("Pet" too).
  if (QStringLiteral("Mercado,Padaria,Pet shop").contains(tipo)) return CaixaDoMenu::Mercado;
  return CaixaDoMenu::Nenhuma;
}

QString TipoCaixaDaMaquina() {
  if (TabelaConfigMaquina.isEmpty() || !KvDb) return QStringLiteral("Loja");
  const QString tipo = LocalizaCampo(TabelaConfigMaquina, EscolheConexao(&KvDb->Local, &KvDb->Rede),
                                     QStringLiteral("recno"), QStringLiteral("%"), QStringLiteral("tipocaixa"));
  return tipo.isEmpty() ? QStringLiteral("Loja") : tipo;
}

int TopoSubMenu(int AlturaTela, bool Sindicato, int FundoModulo) {
  const int meio = Sindicato ? AlturaTela / 2 : AlturaTela / 2 - 40;
  // A gap as wide as the one between two rows of the module's buttons.
  return FundoModulo > 0 ? std::max(meio, FundoModulo + 12) : meio;
}
