// The validation for fiscal documents and its integrity log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// A state's IBPTax table is recorded as loaded only once all its rows are in: a
// failed batch leaves the table as it was and the next import loads it again.
TEST(ImportaTabelaIBPTaxTest, EstadoSoRegistradoComTodasAsLinhas) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::GuardaGlobal baixa(BaixaArquivoIBPTax, nullptr), estado(EstadoIbptax, QString());
  p.executa("delete from empresa");
  QByteArray csv = "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
                   "vigenciainicio;vigenciafim;chave;versao;fonte\n";
  for (int i = 0; i < 1200; ++i)
    csv += QByteArray::number(10000000 + i) + ";;0;Item: " + QByteArray::number(i) +
           ";4,20;6,15;18,00;0,00;01/01/2026;30/06/2099;B2;26.1.A;IBPT\n";
  QFile f(ArquivoIBPTax(QStringLiteral("SP")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(csv);
  f.close();
  QFile::remove(CaminhoPrograma(QStringLiteral("\\hal\\esttax.txt")));
  TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  // The third batch fails.
  int lotes = 0;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    return sql.startsWith(QLatin1String("insert into ibptax")) && ++lotes == 3 ? 1114 : 0;
  });
  p.roteiro.responde("OK");
  ImportaTabelaIBPTax(QStringLiteral("SP"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(PegaValorSql(QStringLiteral("select count(*) from ibptax"), local), "0");
  EXPECT_TRUE(EstadoIbptax.isEmpty());
  EXPECT_FALSE(QFile::exists(CaminhoPrograma(QStringLiteral("\\hal\\esttax.txt"))));
  // Again, without a failure: every row, and the state recorded.
  ImportaTabelaIBPTax(QStringLiteral("SP"));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select count(*) from ibptax"), local), "1200");
  EXPECT_EQ(PegaValorSql(QStringLiteral("select descricao from ibptax where codigo='10000007'"), local), "Item: 7");
  EXPECT_EQ(EstadoIbptax, "SP");
  QFile::remove(ArquivoIBPTax(QStringLiteral("SP")));
}

// The mark of the loaded state that cannot be written. Its folder a file: the
// table is loaded and the user is told that the mark is missing and that the
// table loads again at the next start. The old mark that cannot be taken away:
// nothing is loaded (the mark would name the wrong state), and the user is told.
TEST(ImportaTabelaIBPTaxTest, MarcaQueNaoPodeSerGravadaEDita) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::GuardaGlobal baixa(BaixaArquivoIBPTax, nullptr), estado(EstadoIbptax, QString());
  p.executa("delete from empresa");
  QFile f(ArquivoIBPTax(QStringLiteral("SP")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(
      "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;"
      "chave;versao;fonte\n10000001;;0;Item;4,20;6,15;18,00;0,00;01/01/2026;30/06/2099;B2;26.1.A;IBPT\n");
  f.close();
  TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  const QString hal = CaminhoPrograma(QStringLiteral("\\hal"));
  const QString marca = CaminhoPrograma(QStringLiteral("\\hal\\esttax.txt"));
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    const char* linhas;
    QString mensagem;
  } casos[] = {
      {"pasta da marca é um arquivo",
       [&] {
         QDir(hal).removeRecursively();
         QFile h(hal);
         ASSERT_TRUE(h.open(QIODevice::WriteOnly));
       },
       "1",
       QStringLiteral("A tabela IBPTax do estado SP foi carregada, mas não foi possível gravar o arquivo ") + marca},
      {"marca antiga que não sai",
       [&] {
         QFile::remove(hal);
         ASSERT_TRUE(QDir().mkpath(marca + QStringLiteral("/dentro")));
       },
       "0",
       QStringLiteral("Não foi possível carregar a tabela IBPTax do estado SP, ela será carregada novamente na "
                      "próxima vez: não foi possível apagar o arquivo ") +
           marca},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    ExecutaSql(QStringLiteral("delete from ibptax"), local);
    EstadoIbptax.clear();
    p.roteiro.limpa();
    p.roteiro.responde("OK");
    ImportaTabelaIBPTax(QStringLiteral("SP"));
    EXPECT_EQ(PegaValorSql(QStringLiteral("select count(*) from ibptax"), local), c.linhas);
    ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(p.roteiro.textos().first().startsWith(c.mensagem)) << p.roteiro.textos().first().toStdString();
  }
  QDir(hal).removeRecursively();
  QFile::remove(ArquivoIBPTax(QStringLiteral("SP")));
}

// The file that shows the last reply of the authority, when it cannot be
// written: the log says so, the note's work goes on.
TEST(SalvaXmlTempTest, RespostaQueNaoPodeSerGravadaVaiAoLog) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  // At the screen or unattended, whichever the program runs as.
  const QStringList arquivos{CaminhoPrograma(QStringLiteral("\\temp.xml")),
                             CaminhoPrograma(QStringLiteral("\\nfe\\autotemp\\temp.xml"))};
  for (const QString& a : arquivos) {
    QFile::remove(a);
    ASSERT_TRUE(QDir().mkpath(a + QStringLiteral("/dentro")));
  }
  SalvaXmlTemp({QStringLiteral("<retConsSitNFe/>")});
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                    QStringLiteral(" where operacao='NFCe' and detalhe like '%Resposta da SEFAZ não gravada: não foi "
                                   "possível gravar o arquivo %temp.xml: %'")),
            "1");
  for (const QString& a : arquivos) QDir(a).removeRecursively();
}

TEST(ValidaEmissaoFiscalTest, ProblemaAbertoUmaVezEResolvidoQuandoCorrigido) {
  kvtest::Partida p;
  for (auto r :
       {&TGenericoDb::CriaEstoque, &TGenericoDb::CriaVenda, &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaNatureza,
        &TGenericoDb::CriaSysTip, &TGenericoDb::CriaSysMsg, &TGenericoDb::CriaSysInt})
    ((*p.modulo).*r)(nullptr, p.rede());
  AtualizaDataHoraServidor();
  p.executa("delete from estoque");
  p.executa(
      "insert into estoque (empresa,codigo,ativo,tipoproduto,ncm,tributaria,piscst,cofcst) values "
      "('Loja','A','S','produto','','00','01','01'),('Loja','B','S','produto','22021000','00','01','01')");
  p.executa(
      "insert into venda (empresa,numero,tipo,nf,natureza,modelo,serie) values "
      "('Loja','VN-00000001/a0','1','000001','1102','65','1')");
  p.executa("insert into vendadet (empresa,numero,natureza) values ('Loja','VN-00000001/a0','1102')");
  p.executa("delete from natureza");  // the natures a new database starts with have no accounting code
  p.executa("insert into natureza (codigo,contanaliticacontabil) values ('1102','3.1'),('5102','3.2')");
  const QString abertos =
      "select group_concat(concat(id_erro,':',id_registro=(select recno from estoque where "
      "codigo='A') or id_erro<>3,':',empresa) order by id_erro) from sysint where datahorasolucao "
      "is null";
  for (int i = 0; i < 2; ++i) ValidaEmissaoFiscal(QString(), QString());
  EXPECT_EQ(p.valor(abertos), "3:1:Loja,7:1:Loja");  // check, record, company
  EXPECT_EQ(p.valor("select concat(systipmsg<>'','|',descricaotela,'|',left(detalheerro,23),'|',indentidademaquina "
                    "like '%(a0)') from sysint where id_erro=3"),
            "1|Estoque|código interno[Loja A]|1");

  p.executa("update estoque set ncm='22021000' where codigo='A'");
  p.executa("update venda set natureza='5102'");
  ValidaEmissaoFiscal(QString(), QString());
  EXPECT_EQ(p.valor(abertos), QString());
  EXPECT_EQ(p.valor("select count(*) from sysint where datahorasolucao is not null"), "2");

  // A problem that comes back opens a new row; the solved one stays as it was.
  p.executa("update estoque set ncm='' where codigo='A'");
  ValidaEmissaoFiscal(QStringLiteral("3"), QString());
  EXPECT_EQ(p.valor("select count(*) from sysint where id_erro=3"), "2");
  EXPECT_EQ(p.valor(abertos), "3:1:Loja");
}

// A problem logged in a till's session names the session's workstation (its
// address and number), whatever the program's say; without a session, the
// program's.
TEST(ValidaEmissaoFiscalTest, ProblemaDaSessaoNomeiaASuaEstacao) {
  kvtest::Partida p;
  for (auto r : {&TGenericoDb::CriaSysTip, &TGenericoDb::CriaSysMsg, &TGenericoDb::CriaSysInt})
    ((*p.modulo).*r)(nullptr, p.rede());
  AtualizaDataHoraServidor();
  kvtest::GuardaGlobal ip(IpDesteMicro, QStringLiteral("10.0.0.1")), maquina(NumeroMaquina, QStringLiteral("b2"));
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  s.Ip = QStringLiteral("10.0.0.9");
  s.Maquina = QStringLiteral("c9");
  RegistraIntegridade(s, QStringLiteral("Estoque"), QStringLiteral("Loja"), QStringLiteral("1"), 3, QString());
  RegistraIntegridade(QStringLiteral("Estoque"), QStringLiteral("Loja"), QStringLiteral("2"), 3, QString());
  EXPECT_EQ(p.valor("select group_concat(indentidademaquina order by id_registro) from sysint"),
            "10.0.0.9(c9),10.0.0.1(b2)");
}

// A reply's state comes from its statuses, whatever message code (cMsg) the last
// batch answer carried: a rejected note with a batch message numbered 100 stays
// undecided, an authorised one with a message numbered 101 or 110 is authorised,
// and a query's or a cancellation's own status still tells a cancelled note.
TEST(TestaXmlNFCeTest, EstadoPelosStatusDaRespostaNaoPeloCodigoDaMensagem) {
  kvtest::Partida p;
  const auto protocolo = [](int cStat, const QString& motivo) {
    return QStringLiteral("<retConsReciNFe><cStat>104</cStat><xMotivo>Lote processado</xMotivo><protNFe "
                          "versao=\"4.00\"><infProt><cStat>%1</cStat><xMotivo>%2</xMotivo></infProt></protNFe>"
                          "</retConsReciNFe>")
        .arg(cStat)
        .arg(motivo);
  };
  const QString rejeitada = protocolo(539, QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave"));
  const QString autorizada = protocolo(100, QStringLiteral("Autorizado o uso da NF-e"));
  const QString cancelada = QStringLiteral("<retConsSitNFe><cStat>101</cStat><xMotivo>Cancelamento de NF-e "
                                           "homologado</xMotivo><protNFe><infProt><cStat>100</cStat></infProt>"
                                           "</protNFe></retConsSitNFe>");
  const QString jaCancelada = QStringLiteral("<retEvento><cStat>218</cStat><xMotivo>Rejeicao: NF-e ja esta "
                                             "cancelada na base de dados da SEFAZ</xMotivo></retEvento>");
  struct Caso {
    int cMsg;
    QString resposta;
    const char* estado;
  };
  const Caso casos[] = {
      {100, rejeitada, "0"},          {150, rejeitada, "0"},          {101, autorizada, "Autorizado"},
      {110, autorizada, "Autorizado"}, {420, autorizada, "Autorizado"}, {0, autorizada, "Autorizado"},
      {100, cancelada, "Cancelada"},  {0, jaCancelada, "Cancelada"},  {0, rejeitada, "0"},
      // A note sent again after its cancellation: the batch's protocol tells it.
      {0, protocolo(218, QStringLiteral("Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ")), "Cancelada"},
      {0, protocolo(420, QStringLiteral("Rejeicao: Cancelamento para NF-e ja cancelada")), "Cancelada"},
  };
  for (const Caso& c : casos) {
    KvNFCe().WebServices().RetRecepcao->cMsg = c.cMsg;
    EXPECT_EQ(TestaXmlNFCe(c.resposta, false), QString::fromLatin1(c.estado)) << c.cMsg << " " << c.resposta.toStdString();
  }
  KvNFCe().WebServices().RetRecepcao->cMsg = 0;
}

}  // namespace
