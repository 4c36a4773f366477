// This workstation's settings tables and the schema version table, kept by the
// connection module.
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "common/core/UntFuncoesGenericas.h"
#include "db/CriadorTabelas.h"
#include "db/EstruturaApoio.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/OpcoesConfiguracao.h"
#include "db/UntFuncoesSql.h"

namespace {

using kv::estrutura::executaLocal;
using kv::estrutura::local;

// The names of the two settings tables of the workstation Numero when nothing has
// named them yet: the prefix and the number in lower case, "a0" without one.
void nomeiaQuandoVazio(const QString& Numero) {
  const QString numero = Numero.trimmed().toLower();
  const QString sufixo = numero.isEmpty() ? QStringLiteral("a0") : numero;
  if (TabelaConfigMaquina.isEmpty()) TabelaConfigMaquina = QStringLiteral("configgrl") + sufixo;
  if (TabelaOpcoesMaquina.isEmpty()) TabelaOpcoesMaquina = QStringLiteral("cfgrlblob") + sufixo;
}

void defineCamposConfigVersao() {
  DefineCampo("Recno", "int");
  DefineCampo("Versao", "varchar", "15");
  for (const char* modulo :
       {"Vazududederu",  "Veltrane",      "Estoque",    "Producao",     "Gourmet",       "FrenteDeCaixa",
        "Mercado",       "Temeri",        "Beauty",     "Brodix",       "Pelimar",       "KelvorCaixa",
        "Oficina",       "Cobranca",      "Sardeno",    "Otica",        "Sindicato",     "Bens",
        "Sped",          "SpedPisCofins", "Kelvor",     "TramulErp",    "Relato",        "Sintegra",
        "Grafico",       "Migrador",      "Quastro",    "Calimo",       "Tablet",        "Revenda",
        "Telemarketing", "KelvorErp",     "DizIdoriro", "RedeProducao", "RedeKelvorErp", "RedeDizIdoriro"})
    DefineCampo(QStringLiteral("Versao") + QLatin1String(modulo), "varchar", "15");
}

// The 248 columns of the workstation settings row.
void defineCamposConfigMaq() {
  DefineCampo("Recno", "int");
  DefineCampo("id_cfblob", "int");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("VersaoKelvorCaixa", "varchar", "15");
  DefineCampo("VersaoTramulErp", "varchar", "15");
  DefineCampo("VersaoKelvor", "varchar", "15");
  DefineCampo("VersaoKelvorErp", "varchar", "15");
  DefineCampo("VersaoTemeri", "varchar", "15");
  DefineCampo("VersaoSped", "varchar", "15");
  DefineCampo("VersaoSpedPisCofins", "varchar", "15");
  DefineCampo("VersaoSintegra", "varchar", "15");
  DefineCampo("VersaoNfe", "varchar", "15");
  DefineCampo("VersaoNfes", "varchar", "15");
  DefineCampo("VersaoTablet", "varchar", "15");
  DefineCampo("VersaoMigrador", "varchar", "15");
  DefineCampo("VersaoSindicato", "varchar", "15");
  DefineCampo("VersaoQuastro", "varchar", "15");
  DefineCampo("VersaoCalimo", "varchar", "15");
  DefineCampo("VersaoRevenda", "varchar", "15");
  DefineCampo("VersaoBens", "varchar", "15");
  DefineCampo("VersaoVeltrane", "varchar", "15");
  DefineCampo("VersaoRelato", "varchar", "15");
  DefineCampo("VersaoGrafico", "varchar", "15");
  DefineCampo("VersaoSardeno", "varchar", "15");
  DefineCampo("VersaoFrenteDeCaixa", "varchar", "15");
  DefineCampo("VersaoEstoque", "varchar", "15");
  DefineCampo("VersaoPonto", "varchar", "15");
  DefineCampo("VersaoCobranca", "varchar", "15");
  DefineCampo("VersaoVazududederu", "varchar", "15");
  DefineCampo("concentradorporta", "varchar", "5");
  DefineCampo("concentradormodelo", "varchar", "30");
  DefineCampo("VersaoOficina", "varchar", "15");
  DefineCampo("VersaoTelemarketing", "varchar", "15");
  DefineCampo("VersaoOtica", "varchar", "15");
  DefineCampo("VersaoBeauty", "varchar", "15");
  DefineCampo("VersaoBrodix", "varchar", "15");
  DefineCampo("VersaoPelimar", "varchar", "15");
  DefineCampo("VersaoDizIdoriro", "varchar", "15");
  DefineCampo("VersaoEstoqueErp", "varchar", "15");
  DefineCampo("VersaoControlErp", "varchar", "15");
  DefineCampo("VersaoProducao", "varchar", "15");
  DefineCampo("VersaoTorpedo", "varchar", "15");
  DefineCampo("VersaoPadaria", "varchar", "15");
  DefineCampo("VersaoConstrucao", "varchar", "15");
  DefineCampo("VersaoMercado", "varchar", "15");
  DefineCampo("tamanhocelulaagenda", "varchar", "3");
  DefineCampo("VersaoGourmet", "varchar", "15");
  DefineCampo("GourmetMesaFixa", "varchar", "4");
  DefineCampo("GourmetSetor", "varchar", "20");
  DefineCampo("GourmetPerfil", "varchar", "20");
  DefineCampo("GourmetSubGrupoTela", "varchar", "30");
  DefineCampo("MicroTerminal", "varchar", "20");
  DefineCampo("MicroTerminalTimeOut", "int");
  DefineCampo("MicroTerminalQtde", "int");
  DefineCampo("RefreshMesa", "int");
  DefineCampo("forcarimpressao", "int");
  DefineCampo("ImpressoraPadraoLocal", "varchar", "150");
  DefineCampo("SmsModelo", "varchar", "20");
  DefineCampo("SmsPorta", "varchar", "60");  // a serial device path
  DefineCampo("SmsVelocidade", "varchar", "10");
  DefineCampo("SmsQtCaracter", "varchar", "4");
  DefineCampo("PreContaPapel", "varchar", "60");
  DefineCampo("ImpressoraPadraoPreConta", "varchar", "150");
  DefineCampo("ImpressoraPadraoPreContaRede", "varchar", "150");
  DefineCampo("MsgPreconta01", "varchar", "48");
  DefineCampo("MsgPreconta02", "varchar", "48");
  DefineCampo("MsgPreconta03", "varchar", "48");
  DefineCampo("ImpressoraPadraoBalcaoGourmet", "varchar", "150");
  DefineCampo("BrisvelImagemBalcao", "varchar", "200");
  DefineCampo("GourmetViasBalcao", "int");
  DefineCampo("GourmetBalcaoPapel", "varchar", "60");
  DefineCampo("MsgBalcao01", "varchar", "48");
  DefineCampo("MsgBalcao02", "varchar", "48");
  DefineCampo("MsgBalcao03", "varchar", "48");
  DefineCampo("VidaImpressoraBoleto", "varchar", "150");
  DefineCampo("VidaImpressoraContrato", "varchar", "150");
  DefineCampo("VidaImpressoraFatura", "varchar", "150");
  DefineCampo("VidaImpressoraCarne", "varchar", "150");
  DefineCampo("VidaImpressoraComprovante", "varchar", "150");
  DefineCampo("GourmetFastFoodPapel", "varchar", "60");
  DefineCampo("ImpressoraPadraoFastFood", "varchar", "150");
  DefineCampo("MsgFast01", "varchar", "48");
  DefineCampo("MsgFast02", "varchar", "48");
  DefineCampo("MsgFast03", "varchar", "48");
  DefineCampo("TempoEntrega", "int");
  DefineCampo("GourmetViasDelivery", "int");
  DefineCampo("MotoBoyPadrao", "varchar", "40");
  DefineCampo("Deliverytipopreco", "varchar", "20");
  DefineCampo("DeliveryPapel", "varchar", "60");
  DefineCampo("DeliveryModelo", "varchar", "60");
  DefineCampo("ImpressoraPadraoDelivery", "varchar", "150");
  DefineCampo("MsgDelivery01", "varchar", "48");
  DefineCampo("MsgDelivery02", "varchar", "48");
  DefineCampo("MsgDelivery03", "varchar", "48");
  DefineCampo("FormaPagamentoAssinatura", "varchar", "30");
  DefineCampo("portaimpressoramp4000", "varchar", "5");
  DefineCampo("MesaPadrao", "varchar", "3");
  DefineCampo("CodigoPesagemAutomatico", "varchar", "11");
  DefineCampo("ConfiguracaoLocal", "longblob");
  DefineCampo("CalimoLogin", "varchar", "15");
  DefineCampo("CalimoSenha", "varchar", "20");
  DefineCampo("PortaFiscal", "int");
  DefineCampo("Fiscal01", "varchar", "48");
  DefineCampo("Fiscal02", "varchar", "48");
  DefineCampo("Fiscal03", "varchar", "48");
  DefineCampo("MetodoAproximacao", "char", "1");
  DefineCampo("IdentificacaoFiscal", "varchar", "100");
  DefineCampo("PafVendaPad", "varchar", "1");
  DefineCampo("FormaPagamentoTroca", "varchar", "30");
  DefineCampo("FormaPagamentoValeTroco", "varchar", "30");
  DefineCampo("codigosangria", "varchar", "5");
  DefineCampo("codigosuprimento", "varchar", "5");
  DefineCampo("caminhoxmlcliente", "varchar", "100");
  DefineCampo("caminhoxmlvenda", "varchar", "100");
  DefineCampo("otm", "varchar", "1");
  DefineCampo("ModeloDAV", "varchar", "30");
  DefineCampo("NumeroFabricacao", "varchar", "20");
  DefineCampo("Numero_Usuario", "varchar", "20");
  DefineCampo("mf_adicional", "varchar", "1");
  DefineCampo("Modelo_Ecf", "varchar", "20");
  DefineCampo("Marca_Ecf", "varchar", "30");
  DefineCampo("Tipo_Ecf", "varchar", "10");
  DefineCampo("xxx", "varchar", "1");
  DefineCampo("tempoentreitem", "int");
  DefineCampo("tempoesperaimpressora", "int");
  DefineCampo("ExecBotao1", "varchar", "240");
  DefineCampo("ExecBotao2", "varchar", "240");
  DefineCampo("ExecBotao3", "varchar", "240");
  DefineCampo("ExecBotao4", "varchar", "240");
  DefineCampo("ExecBotao5", "varchar", "240");
  DefineCampo("HintBotao1", "varchar", "40");
  DefineCampo("HintBotao2", "varchar", "40");
  DefineCampo("HintBotao3", "varchar", "40");
  DefineCampo("HintBotao4", "varchar", "40");
  DefineCampo("HintBotao5", "varchar", "40");
  DefineCampo("EmpresaLocal", "varchar", "15");
  DefineCampo("UsuarioProvedor", "varchar", "25");
  DefineCampo("SenhaProvedor", "varchar", "255");  // kept through the secret store
  DefineCampo("EnderecoFTP", "varchar", "55");
  DefineCampo("UsuarioFTP", "varchar", "25");
  DefineCampo("SenhaFTP", "varchar", "255");  // kept through the secret store
  DefineCampo("MatrizFTP", "varchar", "25");
  DefineCampo("FilialFTP", "varchar", "25");
  DefineCampo("CaixaForma2", "varchar", "30");
  DefineCampo("CaixaForma3", "varchar", "30");
  DefineCampo("CaixaForma4", "varchar", "30");
  DefineCampo("TipoCaixa", "varchar", "20");
  DefineCampo("TituloCaixa", "varchar", "25");
  DefineCampo("NumeroCaixa", "varchar", "2");
  DefineCampo("CaixaPapel", "varchar", "60");
  DefineCampo("EnviarCaixaPapel", "varchar", "60");
  DefineCampo("CaixaPapelOrdemServico", "varchar", "60");
  DefineCampo("CaixaCliente", "varchar", "40");
  DefineCampo("CaixaVendedor", "varchar", "40");
  DefineCampo("Caixaviasvenda", "int");
  DefineCampo("BeepProdutoPesavelFrequencia", "int");
  DefineCampo("BeepProdutoPesavelDuracao", "int");
  DefineCampo("BeepProdutoNaoPesavelFrequencia", "int");
  DefineCampo("BeepProdutoNaoPesavelDuracao", "int");
  DefineCampo("descricaoobjpagtocaixa", "varchar", "30");
  DefineCampo("UltimaVenda", "varchar", "14");
  DefineCampo("PagamentoExcessao", "varchar", "30");
  DefineCampo("TipoPrecoAplicar", "varchar", "6");
  DefineCampo("ContaSangria", "varchar", "20");
  DefineCampo("PerLiberacaoLimiteCredito", "double", "14,4");
  DefineCampo("ultimacarga", "datetime");
  DefineCampo("FormaPagamentoComprovante", "varchar", "200");
  DefineCampo("FormaPagamentoDias", "varchar", "200");
  DefineCampo("FormaPagamentoSenha", "varchar", "200");
  DefineCampo("OrdemImpressao", "varchar", "20");
  DefineCampo("OrdemProdutos", "varchar", "20");
  DefineCampo("FormaPagamentoPessoaFisica", "varchar", "200");
  DefineCampo("ObsOrcamento", "blob");
  DefineCampo("BalcaoPapel", "varchar", "60");
  DefineCampo("TituloBalcao", "varchar", "25");
  DefineCampo("BalcaoVendedor", "varchar", "40");
  DefineCampo("BalcaoCliente", "varchar", "40");
  DefineCampo("ExpedicaoPapel", "varchar", "50");
  DefineCampo("TituloExpedicao", "varchar", "25");
  DefineCampo("Expedicaovias", "int");
  DefineCampo("Expedicaofiscalvias", "int");
  DefineCampo("CodigoFilizola", "varchar", "2");
  DefineCampo("CodigoToledo", "varchar", "2");
  DefineCampo("Balanca", "varchar", "30");
  DefineCampo("BalancaBaudrate", "varchar", "15");
  DefineCampo("BalancaStopbits", "varchar", "10");
  DefineCampo("BalancaDatabits", "varchar", "10");
  DefineCampo("BalancaParity", "varchar", "10");
  // A device path (/dev/ttyUSB0) or the number of an old COM port.
  DefineCampo("PortaBalanca", "varchar", "60");
  DefineCampo("LeitorSerial", "varchar", "30");
  DefineCampo("LeitorBaudrate", "varchar", "15");
  DefineCampo("LeitorStopbits", "varchar", "10");
  DefineCampo("LeitorDatabits", "varchar", "10");
  DefineCampo("LeitorParity", "varchar", "10");
  // A device path (/dev/ttyUSB0, /dev/pts/14), as the scale's port.
  DefineCampo("LeitorPorta", "varchar", "60");
  DefineCampo("RevendaNome", "varchar", "30");
  DefineCampo("RevendaFone", "varchar", "30");
  DefineCampo("RevendaContato", "varchar", "30");
  DefineCampo("RevendaEmail", "varchar", "100");
  DefineCampo("RevendaHomePage", "varchar", "100");
  DefineCampo("EtqColuna", "int");
  DefineCampo("EtqAltura", "int");
  DefineCampo("EtqComprimento", "int");
  DefineCampo("EtqDistLat", "int");
  DefineCampo("EtqDistAlt", "int");
  DefineCampo("EtqTopo", "int");
  DefineCampo("EtqMargem", "int");
  DefineCampo("EtqFontePreco", "int");
  DefineCampo("EtqFonte", "int");
  DefineCampo("EtqAlturaPapel", "double", "12,4");
  DefineCampo("EtqLarguraPapel", "double", "12,4");
  DefineCampo("TipoTef", "varchar", "20");
  DefineCampo("ViaTef", "int");
  DefineCampo("linhastef", "int");
  DefineCampo("redesCartoesTef", "varchar", "100");
  DefineCampo("DuracaoTelaInatividade", "int");
  DefineCampo("Ipsitef", "varchar", "20");
  DefineCampo("codigoloja", "varchar", "20");
  DefineCampo("numeroterminal", "varchar", "20");
  DefineCampo("ImpressoraNotaFiscal", "varchar", "150");
  DefineCampo("ImpressoraNotaConsumidor", "varchar", "150");
  DefineCampo("minutosautocontagem", "varchar", "5");
  DefineCampo("BackupProgramado", "time");
  DefineCampo("UltimoBackup", "datetime");
  DefineCampo("PagamentoForma", "varchar", "30");
  DefineCampo("PagamentoPrincipal", "varchar", "30");
  DefineCampo("PagamentoSecundario", "varchar", "30");
  DefineCampo("temporeplicacao", "int");
  DefineCampo("tipoeancodbarra", "varchar", "40");
  DefineCampo("QtdeColunas", "int");
  DefineCampo("TopoBarra", "int");
  DefineCampo("LeftBarra", "int");
  DefineCampo("AlturaBarra", "int");
  DefineCampo("ComprimentoBarra", "int");
  DefineCampo("DistanciaBarras", "int");
  DefineCampo("AlturaEtiqueta", "int");
  DefineCampo("DistanciaLinhas", "int");
  DefineCampo("AlturaRodape", "int");
  DefineCampo("AlturaPapelBarra", "double", "10,4");
  DefineCampo("ImprimeNomeBarra", "char", "1");
  DefineCampo("ImprimeDesc2Linhas", "char", "1");
  DefineCampo("ImprimePreco", "char", "1");
  DefineCampo("ImprimePrecoacima", "char", "1");
  DefineCampo("ImprimePrecoabaixo", "char", "1");
  DefineCampo("ImpressoraBarra", "varchar", "25");
  DefineCampo("ImprimePrecoDireitaBarra", "char", "1");
  DefineCampo("PontoBiometrico", "varchar", "30");
  DefineCampo("ModeloDocFiscalCx", "varchar", "20");
}

}  // namespace

void TKvDb::CriaConfigVersao(TZConnection* Conexao) {
  if (!Conexao) Conexao = &Rede;
  defineCamposConfigVersao();
  CriaArquivoSql(QStringLiteral("rede"), QStringLiteral("configversao"), Conexao);
  MostraAlerta(QStringLiteral("Criando config versão"));
  const QString primeira = QStringLiteral("insert into configversao (versao) VALUES ('')");
  if (Conexao == &Rede) {
    if (TabelaComRegistro(QStringLiteral("configversao"), QStringLiteral("recno"), {}, {}, 0, &Rede))
      ExecutaSql(primeira, &Rede);
  } else if (TabelaComRegistro(QStringLiteral("configversao"), QStringLiteral("recno"), {}, {}, 0, local(*this))) {
    executaLocal(*this, primeira);
  }
  MostraAlerta(QString());
}

void TKvDb::CriaConfigMaq(const EstacaoDaConfiguracao& Estacao) {
  nomeiaQuandoVazio(Estacao.Numero);
  const QString numero = Estacao.Numero.trimmed().toLower();
  if (!ChaveHalvani.isEmpty()) {
    MostraAlerta(QStringLiteral("Criando configurações..."));
    defineCamposConfigMaq();
    CriaArquivoSql(QStringLiteral("rede"), TabelaConfigMaquina, &Rede);
    CriaMaqCfGrlBlob(Estacao);
    EfetivaCriacaoConfigLocal(Estacao.Numero);
    MostraAlerta(QString());
  } else {
    TZConnection* l = local(*this);
    const bool antiga = VerificaTabela(l, QStringLiteral("configgrl"), QStringLiteral("recno"));
    if (antiga && !VerificaTabela(l, TabelaConfigMaquina, QStringLiteral("recno"))) {
      defineCamposConfigMaq();
      CriaArquivoSql(QStringLiteral("Local"), QStringLiteral("configgrl"), l);
    }
    if (VerificaTabela(l, TabelaConfigMaquina, QStringLiteral("recno"))) {
      defineCamposConfigMaq();
      CriaArquivoSql(QStringLiteral("Local"), TabelaConfigMaquina, l);
    } else if (antiga) {
      // An older installation kept one settings row and one option table for
      // every workstation: they become this workstation's.
      executaLocal(*this, QStringLiteral("update configgrl set numerocaixa=") + EntreAspas(numero));
      // Renamed, not copied: the table keeps its key and its rows in one step.
      executaLocal(*this, QStringLiteral("rename table configgrl to ") + TabelaConfigMaquina);
      if (VerificaTabela(l, QStringLiteral("cfgrlblob"), QStringLiteral("id_cfblob"))) {
        TabelaOpcoesMaquina = QStringLiteral("cfgrlblob");
        CriaMaqCfGrlBlob(Estacao);
        TabelaOpcoesMaquina = QStringLiteral("cfgrlblob") + numero;
        executaLocal(*this, QStringLiteral("rename table cfgrlblob to ") + TabelaOpcoesMaquina);
      }
      CriaMaqCfGrlBlob(Estacao);
    } else {
      defineCamposConfigMaq();
      CriaArquivoSql(QStringLiteral("Local"), TabelaConfigMaquina, l);
    }
    EfetivaCriacaoConfigLocal(Estacao.Numero);
    if (!VerificaTabela(l, TabelaOpcoesMaquina, QStringLiteral("id_cfblob"))) CriaMaqCfGrlBlob(Estacao);
  }
  TabelaOpcoesMaquina = QStringLiteral("cfgrlblob") + numero;
}

void TKvDb::CriaMaqCfGrlBlob(const EstacaoDaConfiguracao& Estacao) {
  nomeiaQuandoVazio(Estacao.Numero);
  TZConnection* l = local(*this);
  {
    // A new table is made with its indexes in one statement.
    kv::criador::Rotina rotina;
    kvschema::CamposOpcoes();
    CriaArquivoSql(QStringLiteral("local"), TabelaOpcoesMaquina, l);
    IndexaSql(QStringLiteral("local"), TabelaOpcoesMaquina, QStringLiteral("Id_cfblob"), QStringLiteral("Id_cfblob"),
              l);
    IndexaSql(QStringLiteral("local"), TabelaOpcoesMaquina, QStringLiteral("cfblobnome"), QStringLiteral("nome"), l);
    IndexaSql(QStringLiteral("local"), TabelaOpcoesMaquina, QStringLiteral("cfblobTot"),
              QStringLiteral("principal,secundario,terciario,quaternario"), l);
  }
  ReconectaBanco(l, QStringLiteral("CriaMaqCfGrlBlob"));
  if (!TabelaComRegistro(TabelaOpcoesMaquina, QStringLiteral("recno"), {}, {}, 0, l)) return;

  // The source: the older options text of the settings row when it holds one,
  // else the catalogue at its defaults.
  QStringList fonte = Estacao.OpcoesEstacao;
  bool doCatalogo = true;
  if (ChaveHalvani.isEmpty()) {
    const QString antigo = kvschema::Valor(
        l, QStringLiteral("select configuracaolocal from ") + TabelaConfigMaquina + QStringLiteral(" limit 0,1"));
    if (!antigo.isEmpty()) {
      fonte = antigo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
      doCatalogo = false;
    }
  }
  TabelaOpcoesMaquina = QStringLiteral("cfgrlblob") + Estacao.Numero.trimmed().toLower();

  QSet<QString> presentes;
  for (const QString& nome : kvschema::Coluna(l, QStringLiteral("select nome from ") + TabelaOpcoesMaquina))
    presentes << nome.toLower();
  for (const QString& linha : fonte) {
    if (linha.trimmed().isEmpty()) continue;
    const OpcaoCatalogo o = SeparaLinhaOpcao(linha, doCatalogo);
    if (presentes.contains(o.Nome.toLower())) continue;
    const QStringList valores{linha, o.Nome, o.Principal, o.Secundario, o.Terciario, o.Quaternario, o.Mobile, o.Status};
    QStringList literais;
    for (const QString& v : valores) literais << EntreAspas(v);
    if (ExecutaSqlSemReplicacao(QStringLiteral("insert into ") + TabelaOpcoesMaquina +
                                    QStringLiteral(" (configuracao,nome,principal,secundario,terciario,quaternario,"
                                                   "mobile,status) VALUES (") +
                                    literais.join(u',') + u')',
                                l, false, true))
      presentes << o.Nome.toLower();
  }
  executaLocal(*this, QStringLiteral("update ") + TabelaOpcoesMaquina +
                          QStringLiteral(" set id_cfblob=recno where id_cfblob is null or id_cfblob=''"));
  MontaConfiguracaoMaquina(*this, TabelaOpcoesMaquina, Estacao.OpcoesEstacao);
}

void TKvDb::EfetivaCriacaoConfigLocal(const QString& Numero) {
  nomeiaQuandoVazio(Numero);
  const QString t = TabelaConfigMaquina;
  if (TabelaComRegistro(t, QStringLiteral("recno"), {}, {}, 0, local(*this))) {
    static const char* const padrao[][2] = {{"EtqColuna", "3"},
                                            {"EtqAltura", "80"},
                                            {"EtqComprimento", "250"},
                                            {"EtqDistLat", "15"},
                                            {"EtqDistAlt", "10"},
                                            {"EtqTopo", "5"},
                                            {"EtqMargem", "60"},
                                            // The label run's barcode row: 3 columns of
                                            // barcodes 43 high, 12 mm from the top and 10 mm
                                            // from the left. Barcodes are in report units
                                            // (1/96 inch) and the margins in millimetres: at
                                            // 230 wide, 15 apart, the third column ends at
                                            // 760 of the 775 an A4 page leaves inside its
                                            // 5 mm right margin.
                                            {"qtdecolunas", "3"},
                                            {"topobarra", "12"},
                                            {"leftbarra", "10"},
                                            {"alturabarra", "43"},
                                            {"comprimentobarra", "230"},
                                            {"distanciabarras", "15"},
                                            {"alturaetiqueta", "94"},
                                            {"distancialinhas", "0"},
                                            {"PortaBalanca", "2"},
                                            {"BalancaBaudrate", "3 - br9600"},
                                            {"BalancaStopBits", "0 - sb10"},
                                            {"BalancaDatabits", "4 - da8"},
                                            {"BalancaParity", "0 - paNone"},
                                            {"portafiscal", "1"},
                                            {"fiscal01", "msg rodape promocao 1"},
                                            {"fiscal02", "msg rodape promocao 2"},
                                            {"fiscal03", "msg rodape promocao 3"},
                                            {"MsgPreconta01", "msg rodape preconta 1"},
                                            {"MsgPreconta02", "msg rodape preconta 2"},
                                            {"MsgPreconta03", "msg rodape preconta 3"},
                                            {"MsgBalcao01", "msg rodape balcao 1"},
                                            {"MsgBalcao02", "msg rodape balcao 2"},
                                            {"MsgBalcao03", "msg rodape balcao 3"},
                                            {"MsgDelivery01", "msg rodape Delivery 1"},
                                            {"MsgDelivery02", "msg rodape Delivery 2"},
                                            {"MsgDelivery03", "msg rodape Delivery 3"},
                                            {"MsgFast01", "msg rodape fastfood 1"},
                                            {"MsgFast02", "msg rodape fastfood 2"},
                                            {"MsgFast03", "msg rodape fastfood 3"},
                                            {"balcaopapel", "A4"},
                                            {"caixapapel", "A4"},
                                            {"expedicaopapel", "A4"},
                                            {"viatef", "2"},
                                            {"titulocaixa", "Nota de Venda"},
                                            {"titulobalcao", "Nota de Balcão"},
                                            {"tituloexpedicao", "Nota de Expedição"},
                                            {"ordemprodutos", "CRONOLÓGICA"},
                                            {"ordemimpressao", "CRONOLÓGICA"},
                                            {"caixacliente", nullptr},
                                            {"motoboypadrao", "Garçom Padrão"},
                                            {"tipocaixa", "Loja"},
                                            {"metodoaproximacao", "T"}};
    QStringList colunas, valores;
    for (const auto& c : padrao) {
      colunas << QLatin1String(c[0]);
      // The till's sample customer is the one every new database starts with.
      valores << EntreAspas(c[1] ? QString::fromUtf8(c[1]) : TGenericoDb::ClienteExemplo);
    }
    executaLocal(*this, QStringLiteral("insert into ") + t + QStringLiteral(" (") + colunas.join(u',') +
                            QStringLiteral(")   VALUES (") + valores.join(u',') + u')');
  }
  executaLocal(*this,
               QStringLiteral("update ") + t + QStringLiteral(" set Expedicaovias=2 where expedicaovias is null"));
  executaLocal(*this, QStringLiteral("update ") + t +
                          QStringLiteral(" set Expedicaofiscalvias=2 where Expedicaofiscalvias is null"));
  executaLocal(*this, QStringLiteral("update ") + t +
                          QStringLiteral(" set CaixaPapelOrdemServico='' where CaixaPapelOrdemServico is null"));
  executaLocal(*this, QStringLiteral("update ") + t + QStringLiteral(" set numerocaixa=") +
                          EntreAspas(Numero.trimmed().toLower()));
  executaLocal(*this, QStringLiteral("update ") + t +
                          QStringLiteral(
                              " set ModeloDocFiscalCx='NFCe' where ModeloDocFiscalCx is null or ModeloDocFiscalCx=''"));
}
