#include "app/FrMenuModulosRegras.h"

#include <QHash>
#include <QProcess>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "platform/KvBancoQuery.h"
#include "db/UntFuncoesSql.h"

const QList<BotaoMenu>& BotoesMenuTabelas() {
  constexpr auto comDireito = ExibeBotao::ComDireito;
  static const QList<BotaoMenu> b = {
      {"Cliente", "Tabela de clientes", 33, "\\cliente", "system-users", "AeiVerCliente"},
      {"Fornecedor", "Fornecedores", 34, "\\fornecedor", "desenho-caminhao", "FornecedorVer"},
      {"Vendedor", "Vendedores", 35, "\\vendedor", "contact-new", "VendedorVer"},
      {"Empresa", "Relação de empresas do grupo", 36, "\\empresa", "user-home", "EmpresaVer"},
      {"FormaPagamento", "Forma de Pagamento", 37, "\\formapagamento", "desenho-dinheiro", "FormaPagamentoVer"},
      {"Dolar", "Tabela de dolar diário", 38, "\\dolar", "desenho-moeda", "DolarVer"},
      {"Estado", "Tabela de estados", 39, "\\estado", "applications-internet", "estadover"},
      {"Cidade", "Tabela de cidades", 0, "\\cidade", "go-home", "cidadever", comDireito},
      {"BtClientePotencial", "Cliente Potencial", 41, "\\clientepotencial", "face-smile", "clientepotencialver"},
      {"Setor", "Setores da Empresa", 0, "\\setor", "network-workgroup", "orvantaorganizersetorver"},
      {"OrigemIndicacao", "Tabela de origem da indicação", 0, "\\origemindicacao", "mail-forward",
       "origemindicacaover"},
  };
  return b;
}

QList<BotaoMenu> BotoesMenuUtil(const QString& NomeModulo, bool Nuvem) {
  const bool tovarin = NomeModulo == u"KELVOR HALVANI TOVARIN";
  const auto fora = Nuvem ? ExibeBotao::Nunca : ExibeBotao::Sempre;
  const auto restaura = (!Nuvem || tovarin) ? ExibeBotao::Sempre : ExibeBotao::Nunca;
  return {
      {"Rede", "Configurar o sistema em rede", 0, "\\Rede", "network-wired", "systemrede", fora},
      {"Log", "Relação das principais atividades do sistema", 0, "\\Log", "text-x-generic", "verlog"},
      {"Ftp", "Transferir dados via internet", 0, "\\ftp", "network-transmit-receive", "utilitarioftp", fora},
      {"Ativar", "Trazer do histórico para ativo", 0, "\\Ativar", "go-up", "utilitarioativar"},
      {"Direito", "Usuários e Direitos", 0, "\\Direito", "system-lock-screen", "utilitariodireitos"},
      {"Arquivar", "Enviar do ativo para histórico", 0, "\\Arquivar", "go-down", "utilitarioarquivar"},
      {"Config", "Configuração", 0, "\\Config", "preferences-system", "utilitarioconfigurar"},
      // A restore replaces the shop's data: only with its right, in every module.
      {"BtRestaura", "Restaurar backup", 0, "\\Restaura", "edit-undo", "utilitariorestaurarbackup", restaura},
      {"CapturarEmpresa", "Capturar dados de empresa remota", 0, "\\CapturarEmpresa", "network-server",
       "utilitariocapturarempresa", fora},
      {"BtSysMsg", "Arquivo de mensagens do sistema", 0, "\\sysmsg", "mail-message-new", ""},
      {"ImportarTxt", "Importa arquivos txt", 0, "\\ImportarTxt", "document-open", "utilitarioimportartxt"},
      // A backup writes the whole shop's data out: only with its right, in every module.
      {"BtBackup", "Backup - cópia de segurança dos arquivos", 0, "\\Backup", "drive-harddisk", "utilitariofazerbackup"},
      {"BtUsuario", "Usuários ativos", 0, "\\usuario", "system-users", "systemusuario"},
      {"ComandoSql", "Executa comandos sql", 0, "\\ComandoSql", "utilities-terminal", "systemsql"},
  };
}

const QList<BotaoMenu>& BotoesMenuCobranca() {
  static const QList<BotaoMenu> b = {
      {"BtCobranca", "Relação de clientes em débito", 0, "\\cobranca", "desenho-dinheiro", "CobrancaVer"},
      {"BtOcorrencia", "Tabela de ocorrência de débito", 0, "\\ocorrencia", "dialog-warning", "OcorrenciaVer"},
      {"BtBordero", "Borderô de cobrança", 0, "\\bordero", "x-office-spreadsheet", "BorderoVer"},
      {"BtHistoricoCobranca", "Histórico de eventos de cobrança", 0, "\\historicocobranca", "x-office-calendar",
       ""},
  };
  return b;
}

const QList<BotaoMenu>& BotoesMenuTorpedo() {
  static const QList<BotaoMenu> b = {
      {"BtSms", "Relação de disparos de SMS", 0, "\\torpedo", "mail-send-receive", ""},
      {"BtAtivarSms", "Ativar e configurar SMS", 0, "\\ativarSms", "network-transmit-receive", ""},
  };
  return b;
}

const QList<BotaoMenu>& BotoesMenuProducao() {
  static const QList<BotaoMenu> b = {
      {"ImMenuKitPrima", "Kit de Matéria Prima", 0, "\\kitprima", "x-office-spreadsheet", "producaokitprimaver"},
      {"ImMenuKitProcesso", "Kit de Processos", 0, "\\kitprocesso", "emblem-system", "producaokitprocessover"},
  };
  return b;
}

const QList<BotaoMenu>& BotoesMenuGourmet() {
  static const QList<BotaoMenu> b = {
      {"ImMenuKitGourmet", "Kit de Produtos", 0, "\\kit", "package-x-generic", "gourmetkitver"},
      {"ImMenuReceita", "Receitas", 0, "\\receita", "x-office-document", "receitaver"},
  };
  return b;
}

QList<BotaoMenu> BotoesMenuRelato(bool ModuloNuvem) {
  return {
      {"BtSpedPisCofins", "Gerar Sped Pis Cofins", 0, ModuloNuvem ? "\\piscofins" : "\\sped", "x-office-document",
       "relatoriospedpiscofins"},
      {"GraficoNovo", "Gráficos", 0, "\\grafico", "x-office-presentation", "graficover"},
      {"Relatorio", "Relatórios", 0, "\\relatorio", "document-print-preview", "geralrelatoriover"},
      {"BtSped", "Gerar Sped Fiscal", 0, "\\sped", "text-x-generic", "relatoriospedfiscal"},
      {"Sintegra", "Gerar Sintegra", 0, "\\sintegra", "x-office-spreadsheet", "relatoriosintegra"},
      {"BtDre", "DRE", 0, "\\dre", "utilities-system-monitor", "drever"},
  };
}

const QList<BotaoMenu>& BotoesMenuVeltrane() {
  static const QList<BotaoMenu> b = {
      {"Pagar", "Contas a Pagar", 0, "\\pagar", "go-previous", "CprVerPagar"},
      {"Pago", "Contas Pagas", 0, "\\Pago", "desenho-certo", "CprVerPago"},
      {"Receber", "Contas a Receber", 0, "\\Receber", "go-next", "CprVerReceber"},
      {"Recebido", "Contas Recebidas", 0, "\\Recebido", "desenho-dinheiro", "CprVerRecebido"},
      {"Perdido", "Fundos Perdidos", 0, "\\Perdido", "desenho-errado", "CprVerPerdido"},
      {"ComissaoPagar", "Comissões a Pagar", 0, "\\ComissaoPagar", "contact-new", "cprvercomissaopagar"},
      {"ComissaoPaga", "Comissões Pagas", 0, "\\ComissaoPaga", "system-users", "cprvercomissaopagas"},
      {"SaldoConta", "Saldo de Conta", 0, "\\SaldoConta", "accessories-calculator", "CprVerSaldo"},
      {"CentroResultado", "Centro de resultado", 0, "\\CentroResultado", "folder", "CprVerCPrincipal"},
      {"PlanoConta", "Plano de contas", 0, "\\PlanoConta", "folder-remote", "CprVerCSecundario"},
      {"Master", "Centro de resultado master", 0, "\\Master", "start-here", "masterver"},
      {"Rateio", "Rateio de plano de contas", 0, "\\Rateio", "edit-cut", "verrateio"},
      {"ContaCorrente", "Conta corrente", 0, "\\ContaCorrente", "desenho-moeda", "CprVerConta"},
      {"Banco", "Bancos", 0, "\\Banco", "user-home", "CprVerBanco"},
      {"Doc", "Transferência entre contas", 0, "\\Doc", "network-transmit-receive", "CprFazerDoc"},
      {"Extrato", "Extrato bancário", 0, "\\Extrato", "x-office-document", "CprExtrato"},
  };
  return b;
}

const QList<TabelaMenu>& TabelasMenuTabelas() {
  static const QList<TabelaMenu> t = {
      {"FormaPagamento", "EditarFormaPag", "Forma de Pagamento", ""},
      {"Dolar", "EditarDolar", "Dolar diário", "M"},
      {"Estado", "EditarEstado", "", ""},
      {"Cidade", "EditarCidade", "", ""},
      {"Setor", "EditarSetor", "", ""},
      {"OrigemIndicacao", "EditarCiente", "Mídia de indicação", ""},
  };
  return t;
}

const QList<TabelaMenu>& TabelasMenuVeltrane() {
  static const QList<TabelaMenu> t = {
      {"CentroResultado", "EditarCcustoP", "", ""}, {"PlanoConta", "EditarCcustoS", "", ""},
      {"Master", "EditarMaster", "", ""},           {"Rateio", "EditarRateio", "", ""},
      {"ContaCorrente", "EditarConta", "", ""},     {"Banco", "EditarBanco", "", ""},
  };
  return t;
}

QString TipoContaDoBotao(const QString& Botao) {
  static const QHash<QString, QString> tipos = {
      {QStringLiteral("Pagar"), QStringLiteral("Pagar")},
      {QStringLiteral("Pago"), QStringLiteral("Pagas")},
      {QStringLiteral("Receber"), QStringLiteral("Receber")},
      {QStringLiteral("Recebido"), QStringLiteral("Recebido")},
      {QStringLiteral("Perdido"), QStringLiteral("Perdido")},
      {QStringLiteral("ComissaoPagar"), QStringLiteral("Comiss Pagar")},
      {QStringLiteral("ComissaoPaga"), QStringLiteral("Comiss Paga")},
  };
  return tipos.value(Botao);
}

QString SistemaDoMenu(const QString& Menu, const QString& NomeModulo) {
  const bool dizidoriro = NomeModulo == u"DIZIDORIRO";
  const bool pet = dizidoriro || NomeModulo == u"KELVOR HALVANI PET";
  if (Menu == u"Utilitários") return dizidoriro ? QStringLiteral("Pet") : QString();
  if (Menu == u"Tabelas" || Menu == u"Financeiro" || Menu == u"Cobrança") {
    if (pet) return QStringLiteral("Pet");
    if (Menu == u"Cobrança" && NomeModulo == u"OTICA") return QStringLiteral("Virir");
  }
  return QString();
}

bool ModuloNuvem(const QString& NomeModulo) {
  static const QStringList nuvem = {
      "KELVOR HALVANI TEMERI",  "KELVOR HALVANI BRISVEL", "KELVOR HALVANI PRODUCAO",    "KELVOR HALVANI OFICINA",
      "KELVOR HALVANI CLINICA", "KELVOR HALVANI ESTOQUE", "KELVOR HALVANI PET",         "KELVOR HALVANI FINANCEIRO",
      "KELVOR HALVANI PELIMAR", "KELVOR HALVANI OTICA",   "KELVOR HALVANI TOVARIN",     "KELVOR HALVANI CAIXA"};
  return nuvem.contains(NomeModulo);
}

FerramentaRelato FerramentaDoBotao(const QString& Botao, bool Nuvem, const QString& Usuario) {
  struct Par {
    const char* nuvem;
    const char* local;
  };
  static const QHash<QString, Par> programas = {
      {QStringLiteral("Relatorio"), {"kelvorhalvanirelatorio.exe", "kelvorrelatorio.exe"}},
      {QStringLiteral("BtSped"), {"kelvorhalvanisped.exe", "kelvorsped.exe"}},
      {QStringLiteral("Sintegra"), {"kelvorhalvanisintegra.exe", "kelvorsintegra.exe"}},
      {QStringLiteral("BtSpedPisCofins"), {"kelvorhalvanipiscofins.exe", "kelvorspedpiscofins.exe"}},
  };
  FerramentaRelato f;
  const auto p = programas.constFind(Botao);
  if (p == programas.constEnd()) return f;
  f.Programa = QString::fromLatin1(Nuvem ? p->nuvem : p->local);
  f.Arquivo = Nuvem ? f.Programa.chopped(4) + QStringLiteral(".zip") : f.Programa;
  if (Botao == u"Relatorio" && !Nuvem) {
    QString login = Usuario;
    login.replace(u' ', u'#');
    f.Argumentos = {QStringLiteral("N"), login};
  }
  return f;
}

BotaoMaquina BotaoDaMaquina(const QString& Dica, const QString& Comando) {
  BotaoMaquina b{Dica, QString(), Comando};
  if (Dica.isEmpty()) {
    b.Dica = QStringLiteral("defina na configuração a imagem e o programa a ser executado por esse botão...");
    b.Legenda = QStringLiteral("Configure");
  }
  return b;
}

QList<BotaoMaquina> BotoesDaMaquina() {
  QList<BotaoMaquina> r;
  QStringList dicas(5), comandos(5);
  if (KvDb && !TabelaConfigMaquina.isEmpty()) {
    TZConnection* c = EscolheConexao(&KvDb->Local, &KvDb->Rede);
    TZQuery q(c);
    const QString sql = (QStringLiteral("select HintBotao1,HintBotao2,HintBotao3,HintBotao4,HintBotao5,ExecBotao1,ExecBotao2,"
                              "ExecBotao3,ExecBotao4,ExecBotao5 from ") +
               TabelaConfigMaquina + QStringLiteral(" limit 1"));
    if (AbreConsulta(&q, c, sql, false, false)) {
      q.First();
      if (!q.Eof())
        for (int i = 0; i < 5; ++i) {
          dicas[i] = q.FieldByName(QStringLiteral("HintBotao%1").arg(i + 1))->AsString().trimmed();
          comandos[i] = q.FieldByName(QStringLiteral("ExecBotao%1").arg(i + 1))->AsString().trimmed();
        }
    }
  }
  for (int i = 0; i < 5; ++i) r << BotaoDaMaquina(dicas[i], comandos[i]);
  return r;
}

bool SeparaComando(const QString& Linha, QString* Programa, QStringList* Argumentos) {
  QStringList partes = QProcess::splitCommand(Linha.trimmed());
  if (partes.isEmpty()) return false;
  *Programa = partes.takeFirst();
  *Argumentos = partes;
  return true;
}

QString TipoBackupMenu(const QString& NomeModulo, bool BackupZip) {
  if (NomeModulo == u"KELVOR HALVANI TOVARIN" || NomeModulo == u"TRAMUL ERP" || !BackupZip)
    return QStringLiteral("scp");
  return QStringLiteral("zip");
}
