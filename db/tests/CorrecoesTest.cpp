// Data fixes, upgrade steps and seeds of single table routines, on tables of an
// older shape or with rows the checks must repair.
#include <gtest/gtest.h>
#include <mysql.h>

#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "db/DadosReferencia.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class CorrecoesTest : public ::testing::Test {
protected:
  // The seed scripts these tests write in the program folder are released: the
  // release itself is the update settings' rule, tested with the downloads.
  CorrecoesTest() {
    kvtest::InstalaValoresDoPrograma(m_);
    m_.LiberaScriptSemente = [](const QByteArray&, const QString&) { return true; };
  }
  TZConnection* rede() { return &amb_.db().Rede; }
  // A statement on the test database.
  void executa(const QString& sql) {
    st_mysql* c = kvtest::conectaServidor(amb_.banco());
    const QString erro = kvtest::executaSql(c, sql);
    if (c) mysql_close(c);
    EXPECT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
  }
  void escreveArquivo(const QString& nome, const QString& texto) {
    QFile f(CaminhoPrograma(u'\\' + nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
  }

  kvtest::AmbienteBanco amb_;
  TGenericoDb m_;
};

TEST_F(CorrecoesTest, BandeiraFiscalNulaSoEPreenchidaNaEmpresaQueNaoATem) {
  m_.CriaEmpresa(nullptr, rede());
  executa("delete from cfblob where nome='nfebasecalculocomfrete'");
  executa("insert into cfblob (nome,status) values ('nfebasecalculocomfrete','T')");
  executa("update empresa set nfebasecalculocomfrete='F'");
  executa("insert into empresa (descricao,ativo) values ('Filial','')");
  m_.CriaEmpresa(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select descricao,nfebasecalculocomfrete,ativo,id_empresa=recno from empresa order by recno"),
            (QStringList{"Empresa|F|S|1", "Filial|T|S|1"}));
}

TEST_F(CorrecoesTest, ChecagemDoClienteRepeteNoMaximoUmaVezEDeixaCelularSoComDigitos) {
  m_.CriaCliente(nullptr, rede());
  // A stamp that never stays would keep the check going: it runs once more and stops.
  executa("create trigger semcarimbo before update on cliente for each row set new.atualizado=null");
  executa(
      "insert into cliente (fantasia,celular,celularcob) values ('Ana','(71) 9988-7766','71\\\\9988.77'),"
      "('Bia','71abc99',''),('Caio','ISENTO (1)','')");
  m_.CriaCliente(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select fantasia,celular,celularcob from cliente where fantasia<>'Tarcelo' order by fantasia"),
            (QStringList{"Ana|7199887766|71998877", "Bia|71abc99|", "Caio|ISENTO (1)|"}));
}

// A database of an older version may hold two customers or two sellers under one
// number: each keeps its own mobile number, reduced to its digits.
TEST_F(CorrecoesTest, CelularSoComDigitosFicaEmCadaLinhaMesmoComONumeroRepetido) {
  m_.CriaCliente(nullptr, rede());
  m_.CriaVendedor(nullptr, rede());
  executa("alter table cliente drop index id_cliente, add index id_cliente (id_cliente)");
  executa("alter table vendedor drop index vendedorid, add index vendedorid (id_vendedor)");
  executa(
      "insert into cliente (fantasia,id_cliente,celular,celularcob) values "
      "('Ana',50,'(71) 9988-7766','71.1111'),('Bia',50,'(11) 5555-4444','11.2222')");
  executa(
      "insert into vendedor (apelido,id_vendedor,fonecelular) values "
      "('Caio',70,'(21) 3333-2222'),('Duda',70,'(31) 7777-6666')");
  m_.CriaCliente(nullptr, rede());
  m_.CriaVendedor(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select fantasia,celular,celularcob from cliente where id_cliente=50 order by fantasia"),
            (QStringList{"Ana|7199887766|711111", "Bia|1155554444|112222"}));
  EXPECT_EQ(amb_.linhas("select apelido,fonecelular from vendedor where id_vendedor=70 order by apelido"),
            (QStringList{"Caio|2133332222", "Duda|3177776666"}));
}

// A mobile number another workstation saves between the repair's read and its
// write is that workstation's: the digits of the number read do not go over it.
TEST_F(CorrecoesTest, CelularSalvoEmOutraEstacaoDuranteOReparoFica) {
  m_.CriaCliente(nullptr, rede());
  executa("insert into cliente (fantasia,celular) values ('Ana','(71) 9988-7766'),('Bia','(11) 5555-4444')");
  const QList<kvschema::CelularParaLimpar> lidos = kvschema::CelularesParaLimpar(rede(), "cliente", "celular");
  ASSERT_EQ(lidos.size(), 2);
  executa("update cliente set celular='(71) 3333-1111' where fantasia='Ana'");
  for (const kvschema::CelularParaLimpar& c : lidos) kvschema::GravaCelularLimpo(rede(), "cliente", "celular", c);
  EXPECT_EQ(amb_.linhas("select fantasia,celular from cliente where fantasia in ('Ana','Bia') order by fantasia"),
            (QStringList{"Ana|(71) 3333-1111", "Bia|1155554444"}));
}

TEST_F(CorrecoesTest, ColunaAntigaSoSaiDepoisQueOsDadosForamMovidos) {
  m_.CriaOperador(nullptr, rede());
  m_.CriaMaquina(nullptr, rede());
  m_.CriaProdAtiv(nullptr, rede());
  m_.CriaProdutos(nullptr, rede());
  m_.CriaProcesso(nullptr, rede());
  m_.CriaKitProcesso(nullptr, rede());
  executa(
      "alter table processo add operador varchar(30), add maquina varchar(30), add MaquinaOperacao "
      "varchar(30), add atividade varchar(30)");
  executa("insert into operador (operador) values ('Joao')");
  executa("insert into maquina (maquina) values ('Prensa'),('Torno')");
  executa("insert into prodativ (atividade) values ('Corte')");
  executa(
      "insert into processo (operador,maquina,MaquinaOperacao,atividade) values "
      "('Joao','Prensa','Torno','Corte'),('Joao','Prensa',null,'Corte')");
  m_.CriaOperador(nullptr, rede());
  m_.CriaMaquina(nullptr, rede());
  m_.CriaProdAtiv(nullptr, rede());
  m_.CriaProcesso(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select id_operador,id_maquina,id_prodativ from processo order by recno"),
            (QStringList{"1|2|1", "1|1|1"}));
  EXPECT_EQ(amb_.valor("select count(*) from information_schema.columns where table_schema=database() and "
                       "table_name='processo' and column_name in ('operador','maquina','MaquinaOperacao','atividade')"),
            "0");

  // When the move cannot run, the old column and its data stay.
  executa("alter table kitprocesso add operador varchar(30)");
  executa("insert into kitprocesso (operador) values ('Joao')");
  executa("drop table operador");
  m_.CriaKitProcesso(nullptr, rede());
  EXPECT_EQ(amb_.valor("select operador from kitprocesso"), "Joao");
}

TEST_F(CorrecoesTest, HistoricoAntigoEAlargadoSemPerderLinhas) {
  executa(
      "create table caixahst (recno int not null auto_increment primary key, FormaPagamento varchar(40), "
      "Vendedor varchar(30))");
  executa("insert into caixahst (formapagamento,vendedor) values ('DINHEIRO','Dunvo')");
  m_.CriaCaixaHst(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select lower(column_name),character_maximum_length from information_schema.columns where "
                        "table_schema=database() and table_name='caixahst' and column_name in "
                        "('formapagamento','vendedor','operador') order by 1"),
            (QStringList{"formapagamento|100", "operador|40", "vendedor|40"}));
  EXPECT_EQ(amb_.linhas("select recno,formapagamento,vendedor from caixahst"), QStringList{"1|DINHEIRO|Dunvo"});
}

TEST_F(CorrecoesTest, ScriptDeCargaSoRodaInteiroESoComInsercoesNaPropriaTabela) {
  kv::teste::RoteiroDialogos roteiro;
  // No file: the natures the program carries, and nothing else.
  m_.CriaNatureza(nullptr, rede());
  const QString carregadas = QString::number(kvschema::NaturezasComuns().size());
  EXPECT_EQ(amb_.valor("select count(*) from natureza"), carregadas);

  // The rows a script brought, by the descriptions the scripts give them.
  const QString doScript =
      QStringLiteral("select coalesce(group_concat(codigo order by codigo),'') from natureza where descricao in "
                     "('Venda','Venda; à vista','Venda ST','x') or codigo='1'");
  struct Caso {
    const char* script;
    const char* linhas;
  };
  const Caso casos[] = {
      // a statement that fails undoes the ones before it
      {"insert into natureza (codigo,descricao) values ('5102','Venda')\nGO\n"
       "insert into natureza (naoexiste) values ('x')",
       ""},
      // anything but inserts into the table is refused whole
      {"insert into natureza (codigo) values ('1')\ngo\ndelete from estoque", ""},
      {"insert into natureza (codigo) values ('1'); drop table estoque", ""},
      {"insert into estoque (codigo) values ('1')", ""},
      {"insert into natureza (codigo,descricao) values ('5.102','Venda; à vista')\r\nGO\r\n"
       "insert into natureza (codigo,descricao) values ('5405','Venda ST');\r\n",
       "5.102,5405"},
  };
  for (const Caso& c : casos) {
    // The script runs on an empty table only.
    executa("delete from natureza");
    escreveArquivo("natureza.txt", QString::fromUtf8(c.script));
    m_.CriaNatureza(nullptr, rede());
    EXPECT_EQ(amb_.valor(doScript), QString::fromUtf8(c.linhas)) << c.script;
  }
  EXPECT_EQ(amb_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                       "table_name='estoque'"),
            "0");
  EXPECT_EQ(amb_.valor("select descricao from natureza where codigo='5.102'"), "Venda; à vista");
  // The carried natures the script lacked came in beside its rows, 5102 not twice.
  EXPECT_EQ(amb_.valor("select count(*) from natureza"), carregadas);
  // With rows in place, the codes lose their point.
  m_.CriaNatureza(nullptr, rede());
  EXPECT_EQ(amb_.valor("select group_concat(descricao) from natureza where codigo='5102'"), "Venda; à vista");
  EXPECT_EQ(amb_.valor(doScript), "5102,5405");
  EXPECT_TRUE(roteiro.mensagens().empty());
}

// A table of an older installation may be on an engine without transactions: a
// seed that fails half-way still leaves it without the script's rows, to be tried again.
TEST_F(CorrecoesTest, ScriptDeCargaQueFalhaNaoDeixaLinhasSemTransacao) {
  kv::teste::RoteiroDialogos roteiro;
  m_.CriaNatureza(nullptr, rede());
  executa("alter table natureza engine=MyISAM");
  executa("delete from natureza");
  escreveArquivo("natureza.txt", QStringLiteral("insert into natureza (codigo,descricao) values ('5102','Venda')\nGO\n"
                                                "insert into natureza (naoexiste) values ('x')"));
  m_.CriaNatureza(nullptr, rede());
  EXPECT_EQ(amb_.valor("select count(*) from natureza where descricao='Venda'"), "0");
  executa("delete from natureza");
  escreveArquivo("natureza.txt", QStringLiteral("insert into natureza (codigo,descricao) values ('5102','Venda')"));
  m_.CriaNatureza(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select codigo from natureza where descricao='Venda'"), QStringList{"5102"});
  EXPECT_TRUE(roteiro.mensagens().empty());
}

// The script run is the one whose release was asked: a file changed in the
// program folder once released runs nothing of the change.
TEST_F(CorrecoesTest, ScriptDeCargaRodaOQueFoiLiberado) {
  m_.CriaNatureza(nullptr, rede());
  executa("delete from natureza");
  escreveArquivo("natureza.txt", QStringLiteral("insert into natureza (codigo,descricao) values ('5102','Venda')"));
  m_.LiberaScriptSemente = [this](const auto&, const QString&) {
    escreveArquivo("natureza.txt", QStringLiteral("insert into natureza (codigo,descricao) values ('9999','Trocado')"));
    return true;
  };
  m_.CriaNatureza(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select descricao from natureza where codigo in ('5102','9999')"), QStringList{"Venda"});
}

// A script larger than a script can be is neither read nor released: the user
// is told, by the file's name, and nothing of it runs.
TEST_F(CorrecoesTest, ScriptDeCargaGrandeDemaisNaoRodaEAvisa) {
  kv::teste::RoteiroDialogos roteiro;
  m_.CriaNatureza(nullptr, rede());
  executa("delete from natureza");
  escreveArquivo("natureza.txt", QStringLiteral("insert into natureza (codigo,descricao) values ('5102','Venda')\n"));
  {
    QFile f(CaminhoPrograma(QStringLiteral("\\natureza.txt")));
    ASSERT_TRUE(f.resize(64 * 1024 * 1024 + 1));
  }
  bool perguntado = false;
  m_.LiberaScriptSemente = [&perguntado](const auto&, const QString&) { return perguntado = true; };
  m_.CriaNatureza(nullptr, rede());
  QFile::remove(CaminhoPrograma(QStringLiteral("\\natureza.txt")));
  EXPECT_FALSE(perguntado);
  EXPECT_EQ(amb_.valor("select count(*) from natureza where descricao='Venda' and codigo='5102'"), "0");
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_EQ(roteiro.ultima().tipo, QStringLiteral("ERRO"));
  EXPECT_TRUE(roteiro.ultima().texto.endsWith(
      QStringLiteral(", o arquivo (natureza.txt) passa de 64 MB, o tamanho máximo de um script: nada dele será "
                     "executado nem gravado !!!")))
      << qPrintable(roteiro.ultima().texto);
}

TEST_F(CorrecoesTest, HistoricoDeContasContinuaANumeracao) {
  m_.CriaRecPag(nullptr, rede());
  m_.CriaHstConta(nullptr, rede());
  executa("insert into recpag (tipo,id_recpag) values ('1',500)");
  executa("insert into hstconta (id_recpag) values (700),(null),(null),(null)");
  m_.CriaHstConta(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select id_recpag from hstconta order by recno"), (QStringList{"700", "701", "702", "703"}));
}

TEST_F(CorrecoesTest, RamosDeAtividadeDosClientesEntramUmaVez) {
  m_.CriaCliente(nullptr, rede());
  m_.CriaAtividad(nullptr, rede());
  executa("insert into atividad (atividade) values ('INDUSTRIA')");
  executa(
      "insert into cliente (fantasia,atividade) values ('A','COMERCIO'),('B','COMERCIO'),('C','INDUSTRIA'),"
      "('D',''),('E',null),('F','O''Brien')");
  m_.CriaAtividad(nullptr, rede());
  m_.CriaAtividad(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select atividade from atividad order by atividade"),
            (QStringList{"", "COMERCIO", "INDUSTRIA", "O'Brien"}));
}

TEST_F(CorrecoesTest, AliquotasInterestaduaisSoQuandoAColunaChega) {
  m_.CriaEstado(nullptr, rede());
  executa("update estado set picmsinter=9 where codigo='MG'");
  m_.CriaEstado(nullptr, rede());
  EXPECT_EQ(amb_.valor("select picmsinter=9 from estado where codigo='MG'"), "1");
  executa("alter table estado drop picmsinterpart");
  m_.CriaEstado(nullptr, rede());
  EXPECT_EQ(
      amb_.linhas(
          "select codigo,picmsinter=if(codigo='MG',7,12) from estado where codigo in ('MG','BA') order by codigo"),
      (QStringList{"BA|1", "MG|1"}));
}

TEST_F(CorrecoesTest, ConfiguracaoAntigaPassaParaAsTabelasDosModulos) {
  executa(
      "create table configgr (recno int not null auto_increment primary key, gourmetqtdemaximaitens "
      "varchar(10), gourmetcaminhofoto varchar(100), sardobombatimer varchar(5))");
  executa("insert into configgr (gourmetqtdemaximaitens,gourmetcaminhofoto,sardobombatimer) values ('50','','9')");
  m_.CriaConfigGourmet(nullptr, rede());
  m_.CriaConfigProducao(nullptr, rede());
  m_.CriaConfigSardeno(nullptr, rede());
  EXPECT_EQ(amb_.valor("select gourmetqtdemaximaitens from configgourmet"), "50");
  // The production settings empty the legacy row; later modules keep their seed.
  EXPECT_EQ(amb_.valor("select count(*) from configgr"), "0");
  EXPECT_EQ(amb_.valor("select sardobombatimer from configsardeno"), "5");
}

// A legacy table left without its row (emptied by the production settings of an earlier
// run) must not keep the service settings without a row for good: their saves and the
// organizer's last-activity mark update that row.
TEST_F(CorrecoesTest, ConfiguracaoDoServicoGanhaLinhaQuandoALegadaEstaVazia) {
  executa("create table configgr (recno int not null auto_increment primary key, ftppasta varchar(50))");
  m_.CriaConfigCalimo(nullptr, rede());
  EXPECT_EQ(amb_.valor("select count(*) from configcalimo"), "1");
  executa("insert into configgr (ftppasta) values ('antiga')");
  executa("delete from configcalimo");
  m_.CriaConfigCalimo(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select ftppasta from configcalimo"), QStringList{"antiga"});
}

// Two customers may share a trade name: a collection contact keeps the customer it was
// recorded for, and the name only gives the key to a contact without one, or whose key
// points at a customer of another name.
TEST_F(CorrecoesTest, ContatoDeCobrancaMantemOClienteQuandoONomeSeRepete) {
  m_.CriaCliente(nullptr, rede());
  m_.CriaTabOco(nullptr, rede());
  m_.CriaOcorreu(nullptr, rede());
  executa("delete from cliente");
  executa("insert into cliente (recno,id_cliente,fantasia) values (501,501,'LOJA X'),(502,502,'LOJA X'),"
          "(503,503,'ZECA')");
  executa("insert into ocorreu (documento,cliente,id_cliente,ocorrencia) values "
          "('A','LOJA X',502,'JUDICIAL'),('B','ZECA',null,'JUDICIAL'),('C','ZECA',501,'JUDICIAL')");
  m_.CriaOcorreu(nullptr, rede());
  EXPECT_EQ(amb_.linhas("select documento,id_cliente from ocorreu order by documento"),
            (QStringList{"A|502", "B|503", "C|503"}));
}

TEST_F(CorrecoesTest, TabelaDaEstacaoEEsvaziadaSoParaAEstacao) {
  NumeroMaquina = QStringLiteral("a4");
  m_.CriaTmpSaldo();
  amb_.executaTmp("insert into tempsaldoa4 (clienteconta) values ('x')");
  NumeroMaquina = QStringLiteral("a5");
  m_.CriaTmpSaldo();
  NumeroMaquina = QStringLiteral("a0");
  EXPECT_EQ(amb_.valor(QStringLiteral("select count(*) from %1.tempsaldoa4").arg(amb_.bancoTmp())), "1");
  EXPECT_EQ(amb_.valor(QStringLiteral("select count(*) from %1.tempsaldoa5").arg(amb_.bancoTmp())), "0");
}

}  // namespace
