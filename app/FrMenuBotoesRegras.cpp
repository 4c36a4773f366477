#include "app/FrMenuBotoesRegras.h"

#include "app/core/FrmVariaveis.h"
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

TelaCaixa TelaDoCaixa(const QString& TipoCaixa) {
  const QString tipo = TipoCaixa.isEmpty() ? QStringLiteral("Loja") : TipoCaixa;
  if (tipo == u"Loja") return TelaCaixa::Balcao;
  if (QStringLiteral("Mercado,Padaria,Pet shop").contains(tipo)) return TelaCaixa::Mercado;
  return TelaCaixa::Nenhuma;
}

QString TipoCaixaDaMaquina() {
  if (TabelaConfigMaquina.isEmpty() || !KvDb) return QStringLiteral("Loja");
  const QString tipo = LocalizaCampo(TabelaConfigMaquina, EscolheConexao(&KvDb->Local, &KvDb->Rede),
                                     QStringLiteral("recno"), QStringLiteral("%"), QStringLiteral("tipocaixa"));
  return tipo.isEmpty() ? QStringLiteral("Loja") : tipo;
}
