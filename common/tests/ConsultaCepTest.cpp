// The postal-code client against a local stand-in of the service, and the city
// codes it keeps in table cidade, compared with the fiscal municipality table.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/KvViewRegras.h"
#include "common/UntFuncoesGenericas_Cep.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvMunicipios.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"

#ifndef KV_TESTE_PASTA_FONTE
#define KV_TESTE_PASTA_FONTE ""
#endif

namespace {

// The stand-in service, on a free port of 127.0.0.1, stopped with the test.
class ServicoCepLocal {
public:
  ServicoCepLocal() {
    registro_ = dir_.filePath(QStringLiteral("consultas.txt"));
    proc_.setProgram(QStringLiteral("python3"));
    proc_.setArguments({QStringLiteral(KV_TESTE_PASTA_FONTE "/stub_cep.py"), registro_});
    proc_.start();
    if (proc_.waitForReadyRead(60000)) porta_ = QString::fromLatin1(proc_.readLine()).trimmed().toInt();
  }
  ~ServicoCepLocal() {
    proc_.kill();
    proc_.waitForFinished(5000);
  }
  int porta() const { return porta_; }
  QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta_); }
  QStringList consultas() const {
    QFile f(registro_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

private:
  QTemporaryDir dir_;
  QString registro_;
  QProcess proc_;
  int porta_ = 0;
};

class ConsultaCepTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());  // the activity log the failures are written to
    ASSERT_GT(servico_.porta(), 0);
    ConfiguracaoCep c;
    c.Endereco = servico_.endereco();
    c.Chave = QStringLiteral("chave&teste");
    c.TempoLimiteMs = 1500;
    DefineServicoCep(c);
  }
  void TearDown() override { DefineServicoCep(ConfiguracaoCep{}); }
  QStringList logCep() {
    QStringList r;
    for (const QString& l : p_.amb.log())
      if (l.section(u'|', 1, 1).compare(QStringLiteral("Consultar CEP ERRO"), Qt::CaseInsensitive) == 0) r << l.section(u'|', 2);
    return r;
  }
  kvtest::Partida p_;
  ServicoCepLocal servico_;
};

TEST_F(ConsultaCepTest, RespostasDoServico) {
  const struct {
    const char* cep;
    bool achou;
    const char* rua;
    int municipio;
    const char* falha;  // in the log line
  } casos[] = {
      {"01001-000", true, "PRACA DA SE", 3550308, nullptr},
      {"99.999-999", false, "", 0, "CEP inexistente"},
      {"88888888", false, "", 0, "CEP não encontrado."},
      {"11111111", false, "", 0, "não é um XML válido"},
      {"44444444", false, "", 0, "sem resultado válido"},
      {"55555555", false, "", 0, "código IBGE inválido"},
      // Not seven digits, or another state's municipality: refused.
      {"66666666", false, "", 0, "código IBGE inválido"},
      {"67676767", false, "", 0, "código IBGE inválido"},
      {"22222222", false, "", 0, "Tempo limite"},
      {"77777777", false, "", 0, "Erro HTTP 404"},
      // A found address followed by megabytes of blanks: refused by its size.
      {"43434343", false, "", 0, "mais dados que o aceito (mais de 65536 bytes)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cep);
    TCep cep;
    cep.Cidade = QStringLiteral("antes");
    TConsultaCep consulta;
    const int antes = logCep().size();
    EXPECT_EQ(consulta.Consulta(QString::fromUtf8(c.cep), cep), c.achou);
    if (c.achou) {
      EXPECT_EQ(cep.Logradouro, QString::fromUtf8(c.rua));
      EXPECT_EQ(cep.CodigoMunicipio, c.municipio);
      EXPECT_EQ(cep.CodigoEstado, 35);
      EXPECT_EQ(cep.Uf, QStringLiteral("SP"));
    } else {
      EXPECT_EQ(cep.Cidade, QStringLiteral("antes"));  // a failure leaves the record as it was
      const QStringList log = logCep();
      ASSERT_EQ(log.size(), antes + 1);
      EXPECT_TRUE(log.last().contains(QString::fromUtf8(c.falha))) << log.last().toStdString();
      EXPECT_FALSE(log.last().contains(QStringLiteral("chave"))) << "the key never reaches the log";
    }
  }
  // Digits only are sent, with the configured key on the path "/cep".
  const QStringList q = servico_.consultas();
  ASSERT_FALSE(q.isEmpty());
  EXPECT_EQ(q.first(), QStringLiteral("/cep|chave&teste|01001000"));
  EXPECT_EQ(q.value(1), QStringLiteral("/cep|chave&teste|99999999"));
}

// The page viewer reads a web address as the CEP client does: an answer longer
// than a page or picture may be is refused with its reason, where it was taken
// whole into memory and shown.
TEST_F(ConsultaCepTest, VisualizadorRecusaRespostaLongaDemais) {
  const PaginaVisualizada grande =
      PaginaParaVisualizar(QStringLiteral("ANA"), servico_.endereco() + QStringLiteral("/cep?val=43434343"));
  EXPECT_EQ(grande.Erro, QStringLiteral("ANA, o endereço [") + servico_.endereco() +
                             QStringLiteral("/cep] respondeu com mais dados que o aceito (mais de 16 MB)."));
  EXPECT_TRUE(grande.Dados.isEmpty());
  const PaginaVisualizada pagina =
      PaginaParaVisualizar(QStringLiteral("ANA"), servico_.endereco() + QStringLiteral("/cep?val=01001000"));
  EXPECT_TRUE(pagina.Erro.isEmpty()) << pagina.Erro.toStdString();
  EXPECT_TRUE(pagina.Dados.contains("PRACA DA SE"));
}

TEST_F(ConsultaCepTest, SemServicoNadaEConsultado) {
  DefineServicoCep(ConfiguracaoCep{});
  TCep cep;
  EXPECT_FALSE(TConsultaCep().Consulta(QStringLiteral("01001000"), cep));
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("01001000")), 0);
  EXPECT_TRUE(servico_.consultas().isEmpty());
}

TEST_F(ConsultaCepTest, ConfiguracaoLidaDoArquivo) {
  const QString chave = QDir(p_.amb.pasta()).filePath(QStringLiteral("chave.bin"));
  const ConfiguracaoCep c = LeConfiguracaoCep(
      {QStringLiteral("LOCAL IP"), QStringLiteral("cep = https://cep.loja"),
       QStringLiteral("CEPCHAVE=") + ProtegeTexto(QStringLiteral("segredo"), chave)},
      chave);
  EXPECT_EQ(c.Endereco, QStringLiteral("https://cep.loja"));
  EXPECT_EQ(c.Chave, QStringLiteral("segredo"));
  EXPECT_FALSE(LeConfiguracaoCep({QStringLiteral("LOCAL IP")}, chave).definido());
}

TEST_F(ConsultaCepTest, CidadesGuardadasComOCodigoDoIbge) {
  p_.modulo->CriaCidade(nullptr, p_.rede());
  p_.executa("delete from cidade");
  p_.executa("insert into cidade (cidade,cidadecodigo,atualizado) values "
             "('RIO DE JANEIRO','3300000','2001-01-01'),('OUTRO NOME','2927408','2001-01-01')");
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("01001-000")), 3550308);  // new city
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("20040-002")), 3304557);  // stored under another code
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("40010-000")), 2927408);  // code stored under another name
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("33333-333")), 0);        // no street
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("99999-999")), 0);
  EXPECT_EQ(p_.linhas("select cidade,cidadecodigo,atualizado>'2001-01-01' from cidade order by cidade"),
            (QStringList{"OUTRO NOME|2927408|0", "RIO DE JANEIRO|3304557|1", "SAO PAULO|3550308|1"}));

  // Every code written is the municipality of the fiscal table with that name and state.
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("municipios.txt"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("3550308;São Paulo;SP\n3304557;Rio de Janeiro;RJ\n2927408;Salvador;BA\n3106200;Belo Horizonte;MG\n");
  f.close();
  TKvIBGE ibge;
  ibge.CacheArquivo = arquivo;
  for (const QString& linha : p_.linhas("select cidade,cidadecodigo from cidade where cidade<>'OUTRO NOME'")) {
    const QString cidade = linha.section(u'|', 0, 0);
    const int codigo = linha.section(u'|', 1).toInt();
    const auto achados = ibge.BuscarPorCodigo(codigo);
    ASSERT_EQ(achados.size(), 1) << cidade.toStdString();
    EXPECT_EQ(ibge.BuscarPorNome(cidade, achados.first().UF).value(0).Codigo, codigo) << cidade.toStdString();
  }
}

// Workstation 12 stores the new city of a CEP while a0's lookup of a CEP of the
// same city has found it missing, just before a0 stores it: the city is stored
// once, where both workstations stored it.
TEST_F(ConsultaCepTest, CidadeNovaDeDuasEstacoesGuardadaUmaVez) {
  p_.modulo->CriaCidade(nullptr, p_.rede());
  p_.executa("delete from cidade");
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.startsWith(u"insert into cidade"); },
                               [&] {
                                 e.B.executa("insert into cidade (cidade,cidadecodigo,atualizado) values "
                                             "('SAO PAULO','3550308',now())");
                               });
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("01001-000")), 3550308);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p_.linhas("select cidade,cidadecodigo from cidade"), QStringList{"SAO PAULO|3550308"});
  // At one moment: 12's insert not yet committed, a0's lookup waits for it and
  // then finds its row.
  p_.executa("delete from cidade");
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"insert into cidade (cidade,cidadecodigo,atualizado) values ('SAO PAULO','3550308',now())"},
      "insert into cidade", [&] { ConsultaCepCidade(p_.rede(), QStringLiteral("01001-000")); }));
  EXPECT_EQ(p_.linhas("select cidade,cidadecodigo from cidade"), QStringList{"SAO PAULO|3550308"});
}

// A city's name is one only within its state: a CEP of "BOM JESUS" (RS) whose
// code the table lacks adds that city beside "BOM JESUS" of PI, which keeps its
// own code (the fiscal documents find it by its state's digits and its name),
// where PI's row took RS's code and PI's customers lost their city code; a row of
// the name without a municipality's code takes it, and the other state's CEP
// then finds its own row again.
TEST_F(ConsultaCepTest, CidadeDeMesmoNomeEmOutroEstadoGuardaSeuCodigo) {
  p_.modulo->CriaCidade(nullptr, p_.rede());
  p_.executa("delete from cidade");
  p_.executa("insert into cidade (cidade,cidadecodigo,atualizado) values ('BOM JESUS','2201903','2001-01-01'),"
             "('SALVADOR','','2001-01-01')");
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("95680-000")), 4302204);
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("64900-000")), 2201903);
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("40010-000")), 2927408);
  EXPECT_EQ(p_.linhas("select cidade,cidadecodigo,atualizado>'2001-01-01' from cidade order by cidade,cidadecodigo"),
            (QStringList{"BOM JESUS|2201903|0", "BOM JESUS|4302204|1", "SALVADOR|2927408|1"}));
  EXPECT_EQ(CodigoMunicipio(p_.rede(), QStringLiteral("PI"), QStringLiteral("BOM JESUS")), QStringLiteral("2201903"));
  EXPECT_EQ(CodigoMunicipio(p_.rede(), QStringLiteral("RS"), QStringLiteral("BOM JESUS")), QStringLiteral("4302204"));
}

// A row of the name without a municipality's code, found by a0's lookup of
// BOM JESUS (RS) and given PI's code by 12's lookup just before a0 writes RS's:
// PI's row keeps its code and RS's city is stored beside it, where a0 wrote
// RS's code over it and PI's customers lost their city code.
TEST_F(ConsultaCepTest, CidadeSemCodigoCodificadaEmOutraEstacaoGuardaOsDois) {
  p_.modulo->CriaCidade(nullptr, p_.rede());
  p_.executa("delete from cidade");
  p_.executa("insert into cidade (cidade,cidadecodigo,atualizado) values ('BOM JESUS','','2001-01-01')");
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.startsWith(u"update cidade set cidadecodigo"); },
                               [&] {
                                 e.B.executa("update cidade set cidadecodigo='2201903',atualizado=now() "
                                             "where cidade='BOM JESUS'");
                               });
  EXPECT_EQ(ConsultaCepCidade(p_.rede(), QStringLiteral("95680-000")), 4302204);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p_.linhas("select cidade,cidadecodigo from cidade order by cidadecodigo"),
            (QStringList{"BOM JESUS|2201903", "BOM JESUS|4302204"}));
  EXPECT_EQ(CodigoMunicipio(p_.rede(), QStringLiteral("PI"), QStringLiteral("BOM JESUS")), QStringLiteral("2201903"));
  EXPECT_EQ(CodigoMunicipio(p_.rede(), QStringLiteral("RS"), QStringLiteral("BOM JESUS")), QStringLiteral("4302204"));
}

TEST(IndiceModuloTest, NomesDaTabelaDeModulos) {
  kvtest::GuardaGlobal modulos{NomesModulos, NomesModulos};
  NomesModulos[0] = "VELTRANE";
  NomesModulos[1] = "ESTOQUE";
  NomesModulos[2] = "FRENTE DE CAIXA";
  NomesModulos[23] = "TOVANEL";
  NomesModulos[24] = "ESTOQUE ERP";  // beyond the 24 the navigator knows
  const struct {
    const char* nome;
    int indice;
  } casos[] = {{"VELTRANE", 0}, {"frente de caixa", 2}, {"Estoque2", 1}, {" TOVANEL\\ ", 23},
               {"ESTOQUE ERP", 24}, {"", 24}, {"NENHUM", 24}};
  for (const auto& c : casos) EXPECT_EQ(IndiceModulo(QString::fromLatin1(c.nome)), c.indice) << c.nome;
}

}  // namespace
