// The settings loaders against a whole schema: each column and option reaches its
// value with its default and conversion, and the currency of the country reaches
// the amount in words.
#include <gtest/gtest.h>

#include "common/core/UntFuncoesGenericas_Texto.h"

#include "app/FrmVariaveisConfiguracao.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvSigilo.h"
#include "organizer/KvPontoRegras.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "app/ConfiguracaoGlobalRegras.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

class ConfiguracaoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    // Options as the settings screen leaves them: all off but those a test turns on.
    p_.executa("update cfblob set status='F'");
    p_.executa("update cfgrlbloba0 set status='F'");
  }
  void liga(const char* opcao) {
    p_.executa(QStringLiteral("update cfblob set status='T' where nome='%1'").arg(opcao));
  }

  kvtest::Partida p_;
  kvtest::GuardaGlobal moeda_{MoedaSingular}, moedas_{MoedaPlural}, simbolo_{SimboloMoeda};
  kvtest::GuardaGlobal servicos_{ServicosDaConfiguracao()};
};

// The internet test switched in the options takes effect at once.
TEST_F(ConfiguracaoTest, TesteDeInternetLigadoSemReiniciar) {
  kvtest::GuardaGlobal teste(TesteInternetLigado);
  const QString numero = p_.valor("select id_cfblob from cfblob where nome='testeinternetligada'");
  ASSERT_FALSE(numero.isEmpty());
  TesteInternetLigado = false;
  EXPECT_EQ(kv::config::AlternaOpcao(numero, 1, true), QStringLiteral("T"));
  EXPECT_TRUE(TesteInternetLigado);
  EXPECT_EQ(kv::config::AlternaOpcao(numero, 0, true), QStringLiteral("F"));
  EXPECT_FALSE(TesteInternetLigado);
  // Another option leaves it as it is.
  const QString outra = p_.valor("select id_cfblob from cfblob where nome<>'testeinternetligada' limit 1");
  TesteInternetLigado = true;
  kv::config::AlternaOpcao(outra, 0, true);
  EXPECT_TRUE(TesteInternetLigado);
}

TEST_F(ConfiguracaoTest, PaisDaAMoedaEOValorPorExtensoAnomeia) {
  struct Caso {
    const char* pais;
    const char* simbolo;
    const char* singular;
    const char* extenso;  // 2 in words, with the currency
  };
  const Caso casos[] = {{"", "R$", "REAL", "DOIS REAIS"},
                        {"ANGOLA", "Kz", "KWANZA", "DOIS KWANZAS"},
                        {"JAPÃO", "¥", "YEN", "DOIS YENS"},
                        // Another country keeps the previous load's currency.
                        {"PORTUGAL", "¥", "YEN", "DOIS YENS"}};
  p_.executa("update configgeral set NomePrecoVenda=''");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pais);
    p_.executa(QStringLiteral("update configgeral set pais='%1'").arg(QString::fromUtf8(c.pais)));
    SetConfiguracaoGlobal();
    EXPECT_EQ(SimboloMoeda, QString::fromUtf8(c.simbolo));
    EXPECT_EQ(MoedaSingular, QString::fromUtf8(c.singular));
    EXPECT_EQ(NomeMoeda, MoedaSingular);
    EXPECT_TRUE(ValorPorExtenso(2).startsWith(QString::fromUtf8(c.extenso))) << ValorPorExtenso(2).toStdString();
    EXPECT_EQ(NomePrecoVenda, QString::fromUtf8(c.simbolo) + u" Venda");
  }
  EXPECT_EQ(pais, u"PORTUGAL");
}

// The default ISS rate keeps its four places in the text the movements read back.
TEST_F(ConfiguracaoTest, IssPadraoGuardaAsQuatroCasas) {
  p_.executa("update configgeral set isspadrao=2.0125");
  SetConfiguracaoGlobal();
  EXPECT_EQ(IssPadrao, u"2,0125");
  EXPECT_EQ(DecimalDoTexto(IssPadrao), 2.0125);
}

// An approximation method that is none of the two is stored as "T" only while
// it still is: the method 12 is saving while a0 reads the settings (held until
// a0 would write over it) stays.
TEST_F(ConfiguracaoTest, MetodoDeAproximacaoGravadoEmOutraEstacaoFica) {
  p_.executa("update configgeral set metodoaproximacao='X'");
  kvtest::DuasEstacoes e(p_.amb);
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({QStringLiteral("update configgeral set metodoaproximacao='A'")},
                                        "update configgeral set metodoaproximacao", [] { SetConfiguracaoGlobal(); }));
  EXPECT_EQ(p_.valor("select group_concat(distinct metodoaproximacao) from configgeral"), "A");
}

TEST_F(ConfiguracaoTest, ConfiguracaoGlobalCorrigeEPreencheOsPadroes) {
  p_.executa(
      "update configgeral set metodoaproximacao='X', titulovendedor='', titulograde1='', TipoClinica='',"
      "CidadeEmpresa='', isspadrao=5, diasreservacancelar='12', PontoSerial='linha 1\\r\\nlinha 2'");
  p_.executa("update configgourmet set gourmetqtdelinhastopo=0, gourmetqtdelinhasRodape=3");
  p_.executa("update configveltrane set parcela1='30', parcela2='60', CompraVendedor='JOAO DA SILVA', AngolaNif=''");
  p_.executa("delete from formapag where descricao='TROCA'");
  SetConfiguracaoGlobal();
  EXPECT_EQ(metodoaproximacao, u"T");
  EXPECT_EQ(p_.valor("select group_concat(distinct metodoaproximacao) from configgeral"), "T");
  EXPECT_EQ(titulovendedor, u"Vendedor");
  EXPECT_EQ(TiTuloGrade1, u"Descrição 1 - configure");
  EXPECT_EQ(TipoClinica, u"Dentária");
  EXPECT_EQ(CidadeEmpresa, u"Salvador");
  EXPECT_EQ(IssPadrao, u"5,00");
  EXPECT_EQ(DiasReservaCancelar, 12);
  EXPECT_EQ(MicrosDoPonto(), (QStringList{"linha 1", "linha 2"}));
  EXPECT_EQ(gourmetqtdelinhastopo, 1);
  EXPECT_EQ(gourmetqtdelinhasRodape, 3);
  EXPECT_EQ(AngolaNif, u"NIF");
  EXPECT_EQ(CompraVendedor, PrimeiraMaiuscula(QStringLiteral("JOAO DA SILVA")));
  EXPECT_EQ(TiposSaidaEstoque, u"01568AHLPU");
  EXPECT_EQ(DireitoLiberacao, u"Supervisor");
  // The instalments go to the counter sale settings of this workstation.
  EXPECT_EQ(TabelaBalcaoMaquina, u"cfbalcaoa0");
  EXPECT_EQ(p_.valor("select concat(p1,'/',p2,'/',p3) from cfbalcaoa0 limit 1"), "30/60/0");
  // The exchange of goods' payment form is created.
  EXPECT_EQ(p_.valor("select concat(tipopagamento,ativo,usarvenda) from formapag where descricao='TROCA'"), "OUTRASSS");

  // "A" stays; a TROCA of type outras in lower case is left alone.
  p_.executa("update configgeral set metodoaproximacao='A'");
  p_.executa("update formapag set tipopagamento='outras', ativo='N' where descricao='TROCA'");
  SetConfiguracaoGlobal();
  EXPECT_EQ(metodoaproximacao, u"A");
  EXPECT_EQ(p_.valor("select concat(tipopagamento,ativo) from formapag where descricao='TROCA'"), "outrasN");
}

// Two tills start together on a database without the exchange of goods'
// payment form: "12" has created it and not yet committed when "a0" looks for
// it, and the shop ends with one.
TEST_F(ConfiguracaoTest, TrocaCriadaUmaVezQuandoDoisCaixasAbremJuntos) {
  p_.executa("update configgeral set metodoaproximacao='A'");
  p_.executa("delete from formapag where descricao='TROCA'");
  kvtest::DuasEstacoes estacoes(p_.amb);
  const bool esperou = estacoes.B.seguraAteOutraEsperar(
      {"select recno from configgeral limit 1 for update",
       "insert into formapag (Descricao, administracao, tarifa, dias, avistaouparcelado, tipopagamento, ativo, "
       "usarvenda) values ('TROCA',0,0,0,'P','OUTRAS','S','S')"},
      "for update", [] { SetConfiguracaoGlobal(); });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(p_.valor("select count(*) from formapag where descricao='TROCA'"), "1");
}

TEST_F(ConfiguracaoTest, OpcoesDaRedeEUnidadesRelacionadas) {
  liga("EstoqueNegativo");
  liga("xmlignoraunidrelacionada");
  p_.executa("delete from estoqueunidade");
  SetConfiguracaoGlobal();
  EXPECT_TRUE(EstoqueNegativo);
  EXPECT_FALSE(EstoqueAvisoSaldo);
  EXPECT_TRUE(IgnoraUnidadeRelacionada);
  p_.executa("update cfblob set status='F' where nome='xmlignoraunidrelacionada'");
  SetConfiguracaoGlobal();
  EXPECT_FALSE(IgnoraUnidadeRelacionada);
  // With related units registered the option does not matter.
  p_.executa("insert into estoqueunidade (recno) values (null)");
  SetConfiguracaoGlobal();
  EXPECT_TRUE(IgnoraUnidadeRelacionada);
}

TEST_F(ConfiguracaoTest, ConfiguracaoLocalConverteAsColunas) {
  bool contagem = true;
  int inatividade = 0;
  ServicosDaConfiguracao().TimerContagemEstoque = [&](bool ligado) { contagem = ligado; };
  ServicosDaConfiguracao().IntervaloTelaInatividade = [&](int ms) { inatividade = ms; };
  p_.executa(
      "update configgrla0 set smsqtcaracter='0', MatrizFtp='ABCDEFGHIJ', BalancaBaudrate='3 - cbr9600', tipocaixa='',"
      "modelodocfiscalcx='nfce', ImpressoraPadraoLocal='  LASER  ', DuracaoTelaInatividade='90', BackupProgramado='22:00'");
  p_.executa("update cfgrlbloba0 set status='T' where nome='backupautomatico'");
  SetConfiguracaoLocal();
  EXPECT_EQ(smsqtcaracter, u"160");
  EXPECT_EQ(MatrizFTP, u"ABCDEFGHIJ");  // whole: the exchange cuts only the package name
  EXPECT_EQ(BalancaBaudrate, 3);
  EXPECT_EQ(Variaveis->TipoNegocio, u"Loja");
  EXPECT_EQ(modelodocfiscalcx, u"NFCE");
  EXPECT_EQ(ImpressoraPadraoLocal, u"LASER");
  EXPECT_EQ(TextoBackupProgramado, u"( Backup Programado 22:00:00 ) ");
  EXPECT_TRUE(backupautomatico);
  EXPECT_TRUE(ConfigLocalAtiva(QStringLiteral("BackupAutomatico")));
  EXPECT_FALSE(contagem);
  EXPECT_EQ(inatividade, 90000);
  p_.executa("update configgrla0 set smsqtcaracter='70', tipocaixa='Padaria'");
  SetConfiguracaoLocal();
  EXPECT_EQ(smsqtcaracter, u"70");
  EXPECT_EQ(Variaveis->TipoNegocio, u"Padaria");
}

TEST_F(ConfiguracaoTest, AreasCarregamSuasOpcoes) {
  liga("tipobackup");
  liga("estoquenaoalterarcodigo");
  liga("ClienteCpfObriga");
  p_.executa("update cfgrlbloba0 set status='T' where nome='poyntativo'");
  bool poynt = false;
  ServicosDaConfiguracao().TimerPoynt = [&](bool ligado) { poynt = ligado; };
  kvtest::DireitosDoLogado() = {QStringLiteral("caixaalterarpreco")};
  SetConfiguracaoLocal();
  CarregaConfiguracaoArea(QStringLiteral("TODOS"));
  EXPECT_EQ(TipoBackup, u"zip");
  // Not to be changed only while codes are suggested.
  EXPECT_FALSE(estoquenaoalterarcodigo);
  EXPECT_TRUE(poynt);
  EXPECT_EQ(FormatoValor, u"#,##0.00");
  EXPECT_EQ(NomeBanco, p_.amb.banco());
  EXPECT_EQ(PrefixoTemporario, p_.amb.banco() + u"tmp.");
  liga("estoquesugerircodigo");
  CarregaConfiguracaoArea(QStringLiteral("todos"));
  EXPECT_TRUE(estoquenaoalterarcodigo);
  CarregaConfiguracaoArea(QStringLiteral("caixa"));
  EXPECT_TRUE(caixaalterarpreco);
  EXPECT_FALSE(BalcaoAlterarPreco);
  EXPECT_FALSE(ClienteCpfObriga);
  CarregaConfiguracaoArea(QStringLiteral("cliente"));
  EXPECT_TRUE(ClienteCpfObriga);
}

// The FTP passwords the settings screen keeps sealed under the shop key are read
// through the same opener, the workstation's as the network's.
TEST_F(ConfiguracaoTest, SenhasFtpSeladasLidasEmClaro) {
  kvtest::GuardaGlobal s1{SenhaFTP}, s2{FTPSenha}, s3{FTPSenhaCliente}, s4{FTPSenhaFinanceiro};
  p_.executa("update configgrla0 set senhaftp='" + ProtegeSegredo(kvrede::rede(), "ftp-local") + "'");
  p_.executa("update configcalimo set ftpsenha='" + ProtegeSegredo(kvrede::rede(), "ftp-matriz") +
             "',ftpsenhacliente='" + ProtegeSegredo(kvrede::rede(), "ftp-cliente") +
             "',ftpsenhafinanceiro='velha-em-claro'");
  SetConfiguracaoLocal();
  CarregaConfiguracaoArea(QStringLiteral("todos"));
  EXPECT_EQ(SenhaFTP, u"ftp-local");
  EXPECT_EQ(FTPSenha, u"ftp-matriz");
  EXPECT_EQ(FTPSenhaCliente, u"ftp-cliente");
  EXPECT_EQ(FTPSenhaFinanceiro, u"velha-em-claro");
}

TEST_F(ConfiguracaoTest, ListasDeOpcoesEDireitos) {
  liga("EstoqueNegativo");
  p_.executa("update cfgrlbloba0 set status='T' where nome='backupautomatico'");
  MontaMemoConfigDireito();
  EXPECT_EQ(Variaveis->ListaConfigRede, QStringList{"estoquenegativo"});
  EXPECT_EQ(Variaveis->ListaConfigRedeTotal.size(), p_.valor("select count(*) from cfblob").toInt());
  EXPECT_EQ(Variaveis->ListaConfigLocal, QStringList{"backupautomatico"});
  EXPECT_TRUE(std::is_sorted(Variaveis->ListaConfigLocalTotal.begin(), Variaveis->ListaConfigLocalTotal.end()));
  EXPECT_TRUE(ConfigRedeAtiva(QStringLiteral("estoquenegativo")));
  EXPECT_FALSE(ConfigRedeAtiva(QStringLiteral("naoexiste")));
  kvtest::DireitosDoLogado() = {QStringLiteral("clientepotencialincluir")};
  EXPECT_TRUE(TemDireito(QStringLiteral("ClientePotencialIncluir")));
  p_.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(TemDireito(QStringLiteral("outro"), true));
  EXPECT_TRUE(p_.roteiro.textos().last().contains(u"você não tem direito a usar essa função"));
}

// The name over the till's reports is the logged company's: its full name, else
// its corporate name (a new shop fills only that one), and the general settings'
// name only when the company has neither.
TEST_F(ConfiguracaoTest, NomeDosRelatoriosEODaEmpresaLogada) {
  kvtest::GuardaGlobal nome{NomeEmpresa};
  p_.executa("update configgeral set Empresa='Configure Nome da Sua Empresa'");
  p_.executa("insert into empresa (descricao,ativo,empresanomecompleto,razaosocial) values "
             "('COMPLETA','S','Completa Comércio Ltda','Completa'),('RAZAO','S','','Padaria Bom Pão Ltda'),"
             "('NADA','S','','')");
  const struct {
    const char* empresa;
    const char* geral;  // the general settings' name
    const char* nome;
  } casos[] = {{"COMPLETA", "Configure Nome da Sua Empresa", "Completa Comércio Ltda"},
               {"COMPLETA", "Loja do Centro", "Completa Comércio Ltda"},
               {"RAZAO", "Configure Nome da Sua Empresa", "Padaria Bom Pão Ltda"},
               {"RAZAO", "", "Padaria Bom Pão Ltda"},
               // A name the shop gave its general settings stays over the corporate name.
               {"RAZAO", "Padaria Bom Pão", "Padaria Bom Pão"},
               {"NADA", "Configure Nome da Sua Empresa", "Configure Nome da Sua Empresa"}};
  for (const auto& c : casos) {
    p_.executa(QStringLiteral("update configgeral set Empresa='%1'").arg(QString::fromUtf8(c.geral)));
    kvtest::GuardaEmpresa logada{QString::fromUtf8(c.empresa)};
    SetConfiguracaoGlobal();
    EXPECT_EQ(NomeEmpresa, QString::fromUtf8(c.nome)) << c.empresa << " / " << c.geral;
  }
}

}  // namespace
