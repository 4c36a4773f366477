// Document counters: forms, restarts, the duplicate check, per-company counters,
// the failures that end a draw, and draws from several tills at once.
#include <gtest/gtest.h>

#include <mysql.h>

#include <functional>

#include <QSet>
#include <QThread>
#include <thread>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoAntesDoComando.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

// A draw as the program makes it: its shared connection, numbering option,
// workstation and logged user, as they are at the call.
SorteioNumero comoOPrograma() { return {&KvDb->Rede, NumeracaoMultiEmpresa, NumeroMaquina, ApelidoLogado}; }

class ContadorTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto r :
         {&TGenericoDb::CriaContador, &TGenericoDb::CriaEmpresa, &TGenericoDb::CriaVenda, &TGenericoDb::CriaOs,
          &TGenericoDb::CriaDanfe, &TGenericoDb::CriaDanfeMdfe, &TGenericoDb::CriaConcluid, &TGenericoDb::CriaAtendCli,
          &TGenericoDb::CriaRecPag})
      ((*p_.modulo).*r)(nullptr, p_.rede());
    NumeroMaquina = QStringLiteral("a3");
  }
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }
  kvtest::Partida p_;
  kvtest::GuardaGlobal multiEmpresa_{NumeracaoMultiEmpresa};
};

TEST_F(ContadorTest, FormasEReinicios) {
  struct Caso {
    const char* coluna;    // counter column of contador
    const char* guardado;  // its value before the draw ("null" for none)
    const char* tipo;
    const char* tabela;
    const char* numero;  // the number drawn
    const char* depois;  // the counter afterwards
  };
  const Caso casos[] = {
      {"Venda", "null", "VN", "Venda", "VN-00000001/a3", "1"},
      {"Venda", "99999999", "VN", "venda", "VN-00000001/a3", "1"},
      {"Venda", "-1", "VN", "venda", "VN-00000001/a3", "1"},
      {"RateioAutomatico", "99999", "RTA", "recpag", "RTA-00001/a3", "1"},
      {"NumNotaFiscalEletronica", "999999", "NFE", "", "1000000", "1000000"},
      {"NumNotaFiscalConsumidorEletronica", "124", "NFCE", "", "000125", "125"},
      {"Prevenda", "41", "PV", "venda", "PV0000000042", "42"},
      {"cobranca", "41", "CO", "", "-00000042", "42"},
      {"ContratoPelimar", "41", "", "pelcontrato", "42", "42"},
      {"Pesquisa", "41", "", "pesquisa", "PESQ-00000042/a3", "42"},
      {"ProducaoOrcamento", "7", "OR", "Producao", "OR-00000008/a3", "8"},
      {"Calimo", "2", "AT", "concluid", "AT-00000003/a3", "3"},
  };
  p_.modulo->CriaPelContrato(nullptr, p_.rede());
  for (const Caso& c : casos) {
    p_.executa(QStringLiteral("update contador set %1=%2").arg(QLatin1String(c.coluna), QLatin1String(c.guardado)));
    EXPECT_EQ(ProximoNumero(comoOPrograma(), QStringLiteral("Empresa"), QString::fromUtf8(c.tipo),
                            QString::fromUtf8(c.tabela)),
              QString::fromUtf8(c.numero))
        << c.tipo << " " << c.guardado;
    EXPECT_EQ(p_.valor(QStringLiteral("select %1 from contador").arg(QLatin1String(c.coluna))),
              QString::fromUtf8(c.depois))
        << c.tipo;
  }
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.textos().join(u'\n').toStdString();
}

// A number already stored is skipped (and stays consumed); each kind looks where
// its documents are.
TEST_F(ContadorTest, NumeroJaGravadoEPulado) {
  p_.executa("update contador set Venda=124,Os=124,NumNotaFiscalEletronica=9,Calimo=0");
  p_.executa("insert into venda (empresa,numero) values ('Empresa','VN-00000125/a3'),('Outra','VN-00000126/a3')");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "VN", "Venda"), "VN-00000126/a3");
  EXPECT_EQ(p_.valor("select Venda from contador"), "126");
  // A service order is looked up by its first 11 characters, whatever the suffix.
  // One another workstation drew (b1) counts as this one's number.
  p_.executa("insert into os (empresa,numero) values ('Empresa','OS-00000125'),('Empresa','OS-00000126/b1'),"
             "('Outra','OS-00000127/b1')");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "OS", "os"), "OS-00000127/a3");
  // NF-e: "00" + the number, among notes of model 55 or without access key.
  p_.executa(
      "insert into danfe (notafiscal,tiponfcnfe,danfe) values ('00000010','NFE',null),"
      "('00000011','NFC',null),('00000012','NFE','12345678901234567890659999')");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "NFE", ""), "000011");
  // A call of the organizer: its number in concluid or, when not there, in atendcli.
  p_.executa("insert into concluid (numero) values ('AT-00000001/a3')");
  p_.executa("insert into atendcli (numero) values ('AT-00000002/a3')");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "AT", "concluid"), "AT-00000003/a3");
  // An apportionment's code another company's counter gave groups its shares already.
  p_.executa("update contador set RateioAutomatico=0");
  p_.executa("insert into recpag (documentoauxiliar) values ('RTA-00001/a3')");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "RTA", "recpag"), "RTA-00002/a3");
}

// A fiscal counter set back (typed on the company register, or a restored
// backup) skips the numbers its documents already hold where they are kept:
// an RPS in rps of any movement's header or history, a paper or service
// invoice in nf of its movement, an MDF-e in nf of its table, however many
// zeros it was written with, and an NF-e or NFC-e past six digits as its
// eight-digit note. The same number of another company, or in the movement's
// own number, is free.
TEST_F(ContadorTest, NumeroFiscalJaUsadoNoMovimentoEPulado) {
  for (auto r : {&TGenericoDb::CriaMoviHst, &TGenericoDb::CriaOsHst, &TGenericoDb::CriaProducao,
                 &TGenericoDb::CriaProdHst})
    ((*p_.modulo).*r)(nullptr, p_.rede());
  struct Caso {
    const char* tipo;
    const char* coluna;  // its counter in contador
    const char* tabela;  // as the caller names it
    const char* guardados;  // the documents stored: "<table> (columns) values ...", ';' between tables
    const char* numero;  // the number drawn
    const char* contador = "41";  // the counter before the draw
  };
  const Caso casos[] = {
      {"RPS", "rps", "os",
       "os (empresa,numero,rps) values ('Empresa','OS-00000001/a3','000042'),('Outra','OS-00000002/a3','000046');"
       "venda (empresa,numero,rps) values ('Empresa','VN-00000001/a3','43');"
       "producao (empresa,numero,rps) values ('Empresa','OP-00000001/a3',' 000044');"
       "oshst (empresa,numero,rps) values ('Empresa','OS-00000003/a3','000045')",
       "000046"},
      {"RPS", "rps", "venda",
       "movihst (empresa,numero,rps) values ('Empresa','VN-00000002/a3','000042');"
       "prodhst (empresa,numero,rps) values ('Empresa','OP-00000002/a3','000043');"
       "venda (empresa,numero,rps) values ('Empresa','000044','')",
       "000044"},
      {"NFP", "NumNotaFiscal", "venda",
       "venda (empresa,numero,nf) values ('Empresa','VN-00000003/a3','000042'),('Empresa','VN-00000004/a3','43'),"
       "('Outra','VN-00000005/a3','000044')",
       "000044"},
      {"NFS", "NumNotaFiscalServico", "os",
       "os (empresa,numero,nf) values ('Empresa','OS-00000004/a3','000042')", "000043"},
      {"NFES", "NumNotaFiscalEletronicaServico", "venda",
       "venda (empresa,numero,nf) values ('Empresa','VN-00000006/a3','42')", "000043"},
      // Numbered per company before (six digits), network-wide now (eight).
      {"MDFE", "NumMDFe", "", "danfemdfe (empresa,nf) values ('Empresa','000042'),('Outra','00000043')", "00000043"},
      // A note past six digits is stored in eight, as every note is.
      {"NFE", "NumNotaFiscalEletronica", "",
       "danfe (notafiscal,tiponfcnfe,danfe) values ('00000042','NFE',null),('01000000','NFE',null)", "1000001", "999999"},
      {"NFCE", "NumNotaFiscalConsumidorEletronica", "",
       "danfe (notafiscal,tiponfcnfe,danfe) values ('01000000','NFC','12345678901234567890659999')", "1000001",
       "999999"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.tabela);
    for (const char* t : {"venda", "movihst", "os", "oshst", "producao", "prodhst", "danfemdfe", "danfe"})
      p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
    for (const QString& g : QString::fromUtf8(c.guardados).split(u';'))
      p_.executa(QStringLiteral("insert into ") + g);
    p_.executa(QStringLiteral("update contador set %1=%2").arg(QLatin1String(c.coluna), QLatin1String(c.contador)));
    EXPECT_EQ(ProximoNumero(comoOPrograma(), QStringLiteral("Empresa"), QString::fromUtf8(c.tipo),
                            QString::fromUtf8(c.tabela)),
              QString::fromUtf8(c.numero));
  }
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.textos().join(u'\n').toStdString();
}

// Two workstations drawing an RPS at one moment from a counter set back: each
// skips the RPS already stored, and they never get the same one.
TEST_F(ContadorTest, RpsDeDuasEstacoesNoMesmoMomento) {
  p_.executa("insert into os (empresa,numero,rps) values ('Empresa','OS-00000001/a3','000042')");
  p_.executa("insert into venda (empresa,numero,rps) values ('Empresa','VN-00000001/a3','000043')");
  p_.executa("update contador set rps=41");
  TZConnection outra(QStringLiteral("Estacao12"));
  outra.Assign(p_.amb.db().Rede);
  QString daOutra, erro;
  kvtest::AntesDoComando aoMesmoTempo(
      [](const QString& sql) { return sql.contains(QLatin1String("LAST_INSERT_ID")); },
      [&] {
        daOutra = ProximoNumeroConexao(SorteioNumero{&outra, false, QStringLiteral("12"), {}},
                                       QStringLiteral("Empresa"), QStringLiteral("RPS"), QStringLiteral("os"), &erro);
      });
  const QString desta = ProximoNumeroConexao(SorteioNumero{&KvDb->Rede, false, QStringLiteral("a0"), {}},
                                             QStringLiteral("Empresa"), QStringLiteral("RPS"), QStringLiteral("os"));
  outra.Disconnect();
  EXPECT_TRUE(aoMesmoTempo.disparou());
  EXPECT_EQ(erro, QString());
  EXPECT_EQ(daOutra, "000044");
  EXPECT_EQ(desta, "000045");
  EXPECT_EQ(p_.valor("select rps from contador"), "45");
}

TEST_F(ContadorTest, NumeracaoPorEmpresa) {
  NumeracaoMultiEmpresa = true;
  p_.executa("insert into empresa (descricao,ativo) values ('Filial','S')");
  p_.executa("update empresa set numerovenda=10,NumMDFe=4 where descricao='Filial'");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "VN", "venda"), "VN-00000001/a3");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Filial", "VN", "venda"), "VN-00000011/a3");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "VN", "venda"), "VN-00000002/a3");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Filial", "MDFE", ""), "000005");
  EXPECT_EQ(p_.valor("select Venda from contador"), QString());  // the network counter stays as it was
  // Without a company the network counter serves, and the draw is logged.
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "", "VN", "venda"), "VN-00000001/a3");
  EXPECT_EQ(p_.amb.log().filter(QStringLiteral("Tipo=VN  Valor=VN-00000001/a3")).size(), 1);
}

// A run of documents numbered at once gets the numbers, in the order, that one
// draw per document gives, and leaves the counters where those draws leave them:
// across a restart, per company, from a counter a single step must mend, and for a
// kind whose stored documents are skipped.
TEST_F(ContadorTest, BlocoIgualAoSorteioUmAUm) {
  p_.executa("insert into empresa (descricao,ativo) values ('Filial','S')");
  p_.executa("insert into venda (empresa,numero) values ('Empresa','VN-00000003/a3')");
  struct Caso {
    bool multi;
    const char* prepara;  // the counters before either draw
    const char* tipo;
    const char* tabela;
    QStringList empresas;
    const char* contadores;  // the counters compared afterwards
  };
  const QStringList tres{"Empresa", "Filial", "Empresa"};
  const Caso casos[] = {
      {false, "update contador set NumDocumento=null", "DC", "recpag", tres, "select NumDocumento from contador"},
      {false, "update contador set NumDocumento=99999998", "DC", "recpag", {"A", "B", "C", "D"},
       "select NumDocumento from contador"},
      {false, "update contador set NumDocumento=-3", "DC", "recpag", {"A", "B", "C", "D"},
       "select NumDocumento from contador"},
      {true, "update empresa e,contador c set e.numeronumdocumento=if(e.descricao='Filial',10,null),c.NumDocumento=20",
       "DC", "recpag", {"Empresa", "Filial", "Empresa", "", "Filial"},
       "select concat(group_concat(coalesce(numeronumdocumento,'-') order by recno),'|',(select NumDocumento from "
       "contador)) from empresa"},
      {false, "update contador set RateioAutomatico=99998", "RTA", "recpag", tres, "select RateioAutomatico from contador"},
      {false, "update contador set NumNotaFiscalConsumidorEletronica=124", "NFCE", "", tres,
       "select NumNotaFiscalConsumidorEletronica from contador"},
      {false, "update contador set Venda=1", "VN", "venda", tres, "select Venda from contador"},
  };
  for (const Caso& c : casos) {
    NumeracaoMultiEmpresa = c.multi;
    const SorteioNumero quem{&p_.amb.db().Rede, c.multi, NumeroMaquina, QString()};
    p_.executa(QString::fromUtf8(c.prepara));
    QString erro;
    const QStringList bloco =
        ProximosNumerosConexao(quem, c.empresas, QString::fromUtf8(c.tipo), QString::fromUtf8(c.tabela), &erro);
    EXPECT_EQ(erro, QString()) << c.prepara;
    const QString depoisBloco = p_.valor(QString::fromUtf8(c.contadores));
    p_.executa(QString::fromUtf8(c.prepara));
    QStringList umAUm;
    for (const QString& e : c.empresas)
      umAUm << ProximoNumeroConexao(quem, e, QString::fromUtf8(c.tipo), QString::fromUtf8(c.tabela));
    EXPECT_EQ(bloco, umAUm) << c.prepara;
    EXPECT_EQ(depoisBloco, p_.valor(QString::fromUtf8(c.contadores))) << c.prepara;
    EXPECT_FALSE(umAUm.contains(QString())) << c.prepara;
  }
  // A company the register lacks: no number at all, and the user told once.
  NumeracaoMultiEmpresa = true;
  p_.executa("update empresa set numeronumdocumento=5");
  EXPECT_EQ(ProximosNumeros(SorteioNumero{&p_.amb.db().Rede, true, NumeroMaquina, QStringLiteral("Ana")},
                            {"Empresa", "Ninguem"}, "DC", "recpag"),
            QStringList());
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("empresa [Ninguem] não encontrada")));
}

// A draw that cannot give a number ends with an empty text and a message, and
// never spins.
TEST_F(ContadorTest, FalhasTerminamSemNumero) {
  NumeracaoMultiEmpresa = true;
  struct Caso {
    const char* empresa;
    const char* tipo;
    const char* tabela;
    const char* motivo;
  };
  const Caso casos[] = {{"Empresa", "XX", "venda", "tipo de documento desconhecido"},
                        {"Empresa", "VN", "", "tabela de documentos inválida"},
                        {"Empresa", "VN", "venda where 1=1", "tabela de documentos inválida"},
                        {"Ninguem", "VN", "venda", "empresa [Ninguem] não encontrada"}};
  for (const Caso& c : casos) {
    p_.roteiro.limpa();
    EXPECT_EQ(ProximoNumero(comoOPrograma(), QString::fromUtf8(c.empresa), QString::fromUtf8(c.tipo),
                            QString::fromUtf8(c.tabela)),
              QString())
        << c.tipo;
    ASSERT_EQ(p_.roteiro.mensagens().size(), 1u) << c.tipo;
    EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QString::fromUtf8(c.motivo)))
        << p_.roteiro.ultima().texto.toStdString();
  }
  NumeracaoMultiEmpresa = false;
  p_.executa("delete from contador");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "VN", "venda"), QString());
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("tabela contador sem registro")));
}

// A draw that fails inside a posting (one of this thread's, or a transaction
// the draw's own connection holds open) shows no window while the posting holds
// its rows: the reason goes to the caller, which undoes it and tells it; the
// same draw outside every posting is told in the counter's window. One draw and
// a run of numbers alike.
TEST_F(ContadorTest, FalhaDentroDoLancamentoSemJanelaComMotivo) {
  NumeracaoMultiEmpresa = true;
  const QString motivo = QStringLiteral("empresa [Ninguem] não encontrada na tabela de empresas");
  const auto umNumero = [](QString* erro) {
    return ProximoNumero(comoOPrograma(), QStringLiteral("Ninguem"), QStringLiteral("VN"), QStringLiteral("venda"), erro);
  };
  const auto varios = [](QString* erro) {
    return ProximosNumeros(comoOPrograma(), {QStringLiteral("Ninguem"), QStringLiteral("Ninguem")},
                           QStringLiteral("DC"), QStringLiteral("recpag"), erro)
        .join(u',');
  };
  const struct {
    const char* Caso;
    std::function<QString(QString*)> Sorteia;
  } casos[] = {{"um número", umNumero}, {"vários", varios}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    QString erro;
    p_.roteiro.limpa();
    ExecutaLancamento([&] { EXPECT_EQ(c.Sorteia(&erro), QString()); });
    EXPECT_EQ(erro, motivo);
    EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.ultima().texto.toStdString();
    // A posting of this workstation's held on another of its connections
    // (a session's own), the draw on the shared one.
    erro.clear();
    TZConnection sessao(QStringLiteral("SessaoPropria"));
    sessao.Assign(KvDb->Rede);
    ExecutaLancamento([&] { EXPECT_EQ(c.Sorteia(&erro), QString()); }, &sessao);
    sessao.Disconnect();
    EXPECT_EQ(erro, motivo);
    EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.ultima().texto.toStdString();
    // A transaction opened on the draw's connection by its caller.
    erro.clear();
    KvDb->Rede.StartTransaction();
    EXPECT_EQ(c.Sorteia(&erro), QString());
    KvDb->Rede.Rollback();
    EXPECT_EQ(erro, motivo);
    EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.ultima().texto.toStdString();
    // Outside every posting: the window, naming the reason.
    erro.clear();
    EXPECT_EQ(c.Sorteia(&erro), QString());
    EXPECT_EQ(erro, motivo);
    ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
    EXPECT_TRUE(p_.roteiro.ultima().texto.contains(motivo)) << p_.roteiro.ultima().texto.toStdString();
  }
}

// Without a workstation number the suffix is the year, which is kept in contador.
TEST_F(ContadorTest, SemNumeroDaEstacaoOSufixoEOAno) {
  NumeroMaquina.clear();
  kvtest::FixaRelogio(QStringLiteral("05/03/2031 10:00:00"));
  p_.executa("update contador set anoatual='24'");
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "VN", "venda"), "VN-00000001/31");
  EXPECT_EQ(p_.valor("select anoatual from contador"), "31");
}

// Tills drawing at the same moment never get the same number, even for kinds
// without the workstation suffix.
TEST_F(ContadorTest, TillsSimultaneosNuncaRepetem) {
  constexpr int Tills = 8, Vendas = 40;
  std::vector<QStringList> numeros(Tills);
  std::vector<QString> erros(Tills);
  std::vector<std::thread> threads;
  for (int i = 0; i < Tills; ++i) {
    threads.emplace_back([&, i] {
      TZConnection c(QStringLiteral("Till%1").arg(i));
      c.Assign(p_.amb.db().Rede);
      for (int v = 0; v < Vendas && erros[i].isEmpty(); ++v) {
        const QString n = ProximoNumeroConexao(SorteioNumero{&c, false, NumeroMaquina, {}}, QStringLiteral("Empresa"),
                                               QStringLiteral("NFCE"), QString(), &erros[i]);
        if (!n.isEmpty()) numeros[i] << n;
      }
      c.Disconnect();
    });
  }
  for (auto& t : threads) t.join();
  QSet<QString> todos;
  for (int i = 0; i < Tills; ++i) {
    EXPECT_EQ(erros[i], QString());
    for (const QString& n : numeros[i]) todos << n;
  }
  EXPECT_EQ(todos.size(), Tills * Vendas);
  EXPECT_TRUE(todos.contains(QStringLiteral("000001")) && todos.contains(QStringLiteral("000320")));
  EXPECT_EQ(p_.valor("select NumNotaFiscalConsumidorEletronica from contador"), "320");
}

// A draw that meets another till's on the counter row (a lock held longer than
// the server lets it wait, as a cluster's other node holding the row would make
// it fail) draws again instead of giving the cashier no number.
TEST_F(ContadorTest, ConflitoNoContadorSorteiaDeNovo) {
  st_mysql* outro = p_.amb.conecta();
  ASSERT_NE(outro, nullptr);
  ASSERT_EQ(kvtest::executaSql(outro, "start transaction"), QString());
  ASSERT_EQ(kvtest::executaSql(outro, "update contador set Venda=Venda"), QString());
  std::thread solta([outro] {
    QThread::msleep(1500);
    kvtest::executaSql(outro, "commit");
  });
  TZConnection c(QStringLiteral("Till"));
  c.Assign(p_.amb.db().Rede);
  c.Connect();
  c.ExecuteDirect(QStringLiteral("set session innodb_lock_wait_timeout=1"));
  QString erro;
  const int antes = kv::teste::repeticoesPorConflito();
  EXPECT_EQ(ProximoNumeroConexao(SorteioNumero{&c, false, NumeroMaquina, {}}, QStringLiteral("Empresa"),
                                 QStringLiteral("VN"), QStringLiteral("venda"), &erro),
            QStringLiteral("VN-00000001/a3"));
  EXPECT_EQ(erro, QString());
  EXPECT_GE(kv::teste::repeticoesPorConflito() - antes, 1);
  solta.join();
  mysql_close(outro);
  c.Disconnect();
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.textos().join(u'\n').toStdString();

  // Inside a posting the conflict is the posting's: it runs again as a whole.
  int corridas = 0, falhas = 0;
  kv::teste::defineFalhaLancamento(
      [&](const QString& sql) { return sql.contains(QLatin1String("update contador")) && ++falhas == 1 ? 1213 : 0; });
  QString numero;
  ExecutaLancamento([&] {
    ++corridas;
    numero = ProximoNumero(comoOPrograma(), "Empresa", "VN", "venda");
  });
  EXPECT_EQ(corridas, 2);
  EXPECT_EQ(numero, "VN-00000002/a3");
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.textos().join(u'\n').toStdString();

  // A conflict that outlasts the time budget: told once, no number, the counter
  // where it was.
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.contains(QLatin1String("update contador")) ? 1213 : 0; });
  EXPECT_EQ(ProximoNumero(comoOPrograma(), "Empresa", "VN", "venda"), QString());
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("não foi possível gerar o número do documento (VN)")));
  EXPECT_EQ(p_.valor("select Venda from contador"), "2");
}

// Every statement a draw sends inside a posting (the counter's advance, the
// duplicate check of the number, of the shop's per-company counter too) may
// meet a conflict on a cluster: it goes up with its code, and the posting runs
// again as a whole, whatever routine of the draw met it. (The duplicate check
// once turned it into "no number", which no repeat saw: the cashier got the
// deadlock.)
int enviados = 0, alvo = 0;
int falhaNoEnviado(TZConnection*, const QByteArray& Sql) {
  // The transaction's own statements are the access layer's, not the draw's.
  const QByteArray comando = Sql.trimmed().toLower();
  if (comando.startsWith("commit") || comando.startsWith("rollback") || comando.startsWith("start")) return 0;
  return ++enviados == alvo ? 1213 : 0;
}

TEST_F(ContadorTest, ConflitoEmQualquerComandoDoSorteioRepeteOLancamento) {
  for (const bool porEmpresa : {false, true}) {
    SCOPED_TRACE(porEmpresa ? "por empresa" : "contador");
    NumeracaoMultiEmpresa = porEmpresa;
    p_.executa("delete from empresa");
    p_.executa("insert into empresa (descricao) values ('LOJA')");
    // How many statements one draw sends inside a posting.
    DefineFalhaNaTransacao(&falhaNoEnviado);
    enviados = 0;
    alvo = 0;
    ExecutaLancamento([&] { ProximoNumero(comoOPrograma(), "LOJA", "VN", "venda"); });
    const int comandos = enviados;
    ASSERT_GE(comandos, 2);
    for (alvo = 1; alvo <= comandos; ++alvo) {
      SCOPED_TRACE(alvo);
      enviados = 0;
      int corridas = 0;
      QString numero;
      const QString antes =
          ProximoNumeroConexao(SorteioNumero{&KvDb->Rede, porEmpresa, NumeroMaquina, {}}, "LOJA", "VN", "venda");
      ExecutaLancamento([&] {
        ++corridas;
        numero = ProximoNumero(comoOPrograma(), "LOJA", "VN", "venda");
      });
      EXPECT_EQ(corridas, 2);
      // The draw repeated gives the next number after the one drawn just before.
      EXPECT_EQ(numero.mid(3, 8).toInt(), antes.mid(3, 8).toInt() + 1) << qPrintable(numero);
    }
    DefineFalhaNaTransacao(nullptr);
  }
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.textos().join(u'\n').toStdString();
}

}  // namespace
