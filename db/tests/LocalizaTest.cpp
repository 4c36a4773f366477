// Lookups and statement builders on small tables of the test server.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

using kvtest::AmbienteBanco;

namespace {

// Checks the lookup, table-opening, insert-building and record-saving routines against real tables
// of the test server, then reads back the rows, the log and the dialogs they leave. SetUp makes
// the same company and account rows for each test, so the expected numbers (three accounts, recno
// 1 to 3) can be traced to its inserts. The record-saving tests share one path: a row is read into
// a dataset, edited and posted there without reaching the table, a plain statement plays the other
// workstation, and RegistraAlteracao then reconciles the three versions. Some of them run that
// save inside ExecutaLancamento, where a failure must undo the whole posting and messages wait for
// the commit.
class LocalizaTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The conflict notices expected below begin with this name, since the tests pass ApelidoLogado
    // as the user who saves.
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
    const QString b = amb.banco();
    amb.executa(QStringLiteral("create table %1.empresa (descricao varchar(40), recno int auto_increment primary key, "
                               "SpedContadorCnpj varchar(30), SpedContadorCpf varchar(30), grupo varchar(10))")
                    .arg(b));
    // The blanks around the first CNPJ are there to be trimmed by the lookup. The grupo values
    // differ on purpose: 'A', null and an empty string, so that a key given without a value can be
    // tried against a null.
    amb.executa(QStringLiteral("insert into %1.empresa (descricao, SpedContadorCnpj, SpedContadorCpf, grupo) values "
                               "('LOJA 1', ' 11.222.333/0001-81 ', '123.456.789-09', 'A'), "
                               "('LOJA 2', '22', '', null), ('OUTRA', '33', '3', '')")
                    .arg(b));
    // Two rows share conta '1' and two share banco '2', so neither column alone picks out one row;
    // tests that need a single account give both or use recno.
    amb.executa(QStringLiteral("create table %1.conta (recno int auto_increment primary key, conta varchar(10), "
                               "banco varchar(10), saldo double, abertura date, foto blob, senha varchar(20), "
                               "obs varchar(60), codigo bigint)")
                    .arg(b));
    // codigo holds a key beyond the 53 bits of a double.
    amb.executa(
        QStringLiteral("insert into %1.conta (conta, banco, saldo, abertura, senha, obs, codigo) values "
                       "('1','2',10.5,'2024-03-05','velha','x',9007199254740993), ('1','3',20,null,'','',null), "
                       "('2','2',0.25,null,'','',null)")
            .arg(b));
  }
  TZConnection& rede() { return amb.db().Rede; }
  // The first account's row read into q, in edit, its changes kept in the dataset.
  void editaConta(TZQuery& q) {
    q.SQL.Add(QStringLiteral("select * from conta where recno=1"));
    q.Open();
    // Cached updates are turned on before the edit so that a later Post stays in the dataset. If
    // it went to the table, the row would already hold the new values when RegistraAlteracao
    // compares it, and there would be no change left to save.
    q.SetCachedUpdates(true);
    q.Edit();
  }

  AmbienteBanco amb;
  // Collects the messages the routines show, so a test can count them, read their text and title,
  // or require that there were none.
  kv::teste::RoteiroDialogos roteiro;
};

}  // namespace

TEST_F(LocalizaTest, LocalizaCampoPreencheOsResultados) {
  // Leftovers planted in both result arrays: the lookup below must wipe the first, even at a
  // position beyond the two fields it asks for, and leave the second alone.
  ResultadoLocaliza[12] = QStringLiteral("velho");
  ResultadoLocalizaExtra[1] = QStringLiteral("guardado");
  EXPECT_EQ(LocalizaCampo(QStringLiteral("EMPRESA"), &rede(), QStringLiteral("descricao"), QStringLiteral("LOJA 1"),
                          QStringLiteral("SpedContadorCnpj,SpedContadorCpf")),
            QStringLiteral("11.222.333/0001-81"));
  // Results are numbered from 1 in the order of the field list, and the first is also the returned
  // value, trimmed of the blanks stored around it.
  EXPECT_EQ(ResultadoLocaliza[1], QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(ResultadoLocaliza[2], QStringLiteral("123.456.789-09"));
  // Two fields were asked for, yet position 12 is emptied too: a caller reading a position its
  // lookup did not fill gets an empty text, not the value of an earlier lookup.
  EXPECT_EQ(ResultadoLocaliza[12], QString());
  EXPECT_EQ(ResultadoLocalizaExtra[1], QStringLiteral("guardado"));

  // Keys and values are lists paired by position and split at semicolons. "LOJA 2;" gives
  // descricao a value and grupo none, and still finds the row whose grupo is null. A "%" in the
  // value matches by pattern, and of the two rows "LOJA%" fits, LOJA 1 answers.
  struct Caso {
    const char* chave;
    const char* valor;
    const char* condicao;
    const char* esperado;
  } casos[] = {
      {"descricao", "LOJA%", "", "11.222.333/0001-81"},  // like
      {"descricao", "OUTRA", "", "33"},
      {"descricao;grupo", "LOJA 2;", "", "22"},           // second key empty or null
      {"descricao;grupo", ";", "descricao='OUTRA'", ""},  // neither given: second form, no row
      {"descricao;grupo", "LOJA 1;A", "", "11.222.333/0001-81"},
      {"", "", "descricao='OUTRA'", "33"},
      {"descricao", "O'Brien", "", ""},  // a quote in the value stays inside the literal
      {"descricao", "NENHUMA", "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(LocalizaCampoExtra(QStringLiteral("empresa"), &rede(), QLatin1String(c.chave), QString::fromUtf8(c.valor),
                                 QStringLiteral("SpedContadorCnpj"), QLatin1String(c.condicao)),
              QLatin1String(c.esperado))
        << c.chave << " = " << c.valor;
  }
  // The table of cases ran through LocalizaCampoExtra, whose last search found no row. The earlier
  // result is still here, so the two lookups can be nested without one spoiling the other's
  // answer.
  EXPECT_EQ(ResultadoLocaliza[1], QStringLiteral("11.222.333/0001-81"));
  // Finding no row, or a value with a quote in it, is an ordinary empty answer and shows the user
  // nothing.
  EXPECT_TRUE(roteiro.mensagens().empty());

  // A name the statement did not select (here an alias) is an error of the
  // caller, with or without a row.
  EXPECT_THROW(LocalizaCampo(QStringLiteral("empresa"), &rede(), QStringLiteral("descricao"), QStringLiteral("OUTRA"),
                             QStringLiteral("SpedContadorCnpj, grupo as g")),
               EDatabaseError);
  // No row matches NENHUMA, so this shows that the field names are checked even when there is no
  // value to fetch.
  EXPECT_THROW(LocalizaCampo(QStringLiteral("empresa"), &rede(), QStringLiteral("descricao"), QStringLiteral("NENHUMA"),
                             QStringLiteral("SpedContadorCnpj, grupo as g")),
               EDatabaseError);
}

TEST_F(LocalizaTest, AbreTabelaSqlComChavesCondicaoEOrdem) {
  TZQuery q;
  EXPECT_TRUE(
      AbreTabelaSql(&q, &rede(), QStringLiteral("conta"), QStringLiteral("conta;banco"), QStringLiteral("1;2")));
  // Accounts 1 and 2 both have conta '1'; the second key, banco '2', leaves recno 1 with its
  // balance of 10.5.
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName(QStringLiteral("saldo"))->AsFloat(), 10.5);
  // The argument after the values is the field list and the last one the order. With banco as the
  // only field, Fields(0) is banco, and the descending order puts '3' before '2'.
  EXPECT_TRUE(AbreTabelaSql(&q, &rede(), QStringLiteral("conta"), QStringLiteral("conta"), QStringLiteral("1"),
                            QStringLiteral("banco"), QString(), QStringLiteral("banco desc")));
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("3"));
  // The bar separates further keys just as it separates their values, and blanks around the values
  // do not matter. Row 3 has conta 2, banco 2 and a balance of 0.25, so it meets the keys and the
  // extra condition.
  EXPECT_TRUE(AbreTabelaSql(&q, &rede(), QStringLiteral("conta"), QStringLiteral("conta;banco|recno"),
                            QStringLiteral("2; 2 | 3"), QString(), QStringLiteral("saldo<1")));
  EXPECT_EQ(q.RecordCount(), 1);
  // Two accounts have banco '2', but none has conta '9', and the answer is false: what follows the
  // bar narrows the search and is not an alternative to what comes before it. The empty first key
  // is skipped.
  EXPECT_FALSE(AbreTabelaSql(&q, &rede(), QStringLiteral("conta"), QStringLiteral(";banco|conta"),
                             QStringLiteral(";2|9"), QString(), QString()));
  // With no keys the condition stands alone, and balances 10.5 and 20 pass it. The order may come
  // with its "order by", as here, or without it, as in the call above that gave "banco desc".
  EXPECT_TRUE(AbreTabelaSql(&q, &rede(), QStringLiteral("conta"), QString(), QString(), QString(),
                            QStringLiteral("saldo > 1"), QStringLiteral("order by saldo")));
  EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(LocalizaTest, MontaInsertSqlDoRegistroAtual) {
  TZQuery q(&rede());
  q.SetName(QStringLiteral("Conta"));
  q.SQL.Add(QStringLiteral("select * from conta where recno=1"));
  // The table has no column rotulo, so an insert that listed this calculated field would be
  // refused by the server.
  TField* calc = q.AddField(QStringLiteral("rotulo"), ftString, 20, fkCalculated);
  (void)calc;
  q.Open();
  q.Edit();
  // The edits are not posted: the insert has to take the values from the record as it stands in
  // edit. The backslashes and the quote must come back from the server as typed.
  q.FieldByName(QStringLiteral("obs"))->SetAsString(QStringLiteral("C:\\notas\\a'b.txt"));
  // The length is given because the data has a zero byte inside, where a plain C string would end.
  // The quote as last byte would close the literal early if the bytes went into the statement
  // unescaped.
  q.FieldByName(QStringLiteral("foto"))->SetAsBytes(QByteArray("\x89PNG\r\n\x1a\n\0\x01'", 11));
  const QString novo = MontaInsertSql(&q);
  // The return value is the recno of the new row as text: three accounts existed, so the copy
  // takes 4 and the recno 1 of the source record is not carried over.
  EXPECT_EQ(novo, QStringLiteral("4"));
  // The key 9007199254740993 is 2^53 + 1. Passed through a double it would come back as
  // 9007199254740992, so this also proves that large integers are copied digit by digit.
  EXPECT_EQ(
      amb.linhas(QStringLiteral("select conta, banco, saldo, abertura, obs, hex(foto), codigo from conta "
                                "where recno=4")),
      QStringList{QStringLiteral("1|2|10.5|2024-03-05|C:\\notas\\a'b.txt|89504E470D0A1A0A000127|9007199254740993")});
  // Drops the edits, which were needed only as the source of the copy; the original account is
  // never written.
  q.Cancel();
  EXPECT_TRUE(roteiro.mensagens().empty());
  // A failing insert gives "0" after its message.
  EXPECT_EQ(MontaInsertSql(&q, QStringLiteral("naoexiste")), QStringLiteral("0"));
  EXPECT_EQ(roteiro.mensagens().size(), 1u);
}

TEST_F(LocalizaTest, RegistraAlteracaoSoDoQueMudou) {
  TZQuery q(&rede());
  q.SQL.Add(QStringLiteral("select * from conta where recno=1"));
  q.Open();
  // The record was read but not edited. That is a result of its own, distinct from a write that
  // failed, and it leaves no log row.
  EXPECT_EQ(RegistraAlteracao(ApelidoLogado, &q, QStringLiteral("CONTA"), QStringLiteral("1")).situacao(),
            AlteracaoRegistro::Situacao::SemMudanca);
  EXPECT_TRUE(amb.log().isEmpty()) << "sem mudança nada é gravado";

  // The dataset carries the new values without writing them.
  q.SetCachedUpdates(true);
  q.Edit();
  q.FieldByName(QStringLiteral("obs"))->SetAsString(QStringLiteral("\\\\servidor\\pasta"));
  q.FieldByName(QStringLiteral("senha"))->SetAsString(QStringLiteral("n0v4"));
  q.FieldByName(QStringLiteral("saldo"))->SetAsFloat(11.75);
  // A value no double can hold exactly: the nearest one is 1234567890123456768, so a save or a log
  // line that went through floating point would show other final digits.
  q.FieldByName(QStringLiteral("codigo"))->SetAsLargeInt(1234567890123456789);
  q.Post();
  // Comes after the read and touches a column this record did not change. A save that rewrote the
  // whole row would put conta back to '1'.
  amb.executa(QStringLiteral("update %1.conta set conta='9' where recno=1").arg(amb.banco()));
  EXPECT_EQ(RegistraAlteracao(ApelidoLogado, &q, QStringLiteral("CONTA"), QStringLiteral("1")).situacao(),
            AlteracaoRegistro::Situacao::Gravada);
  EXPECT_EQ(amb.linhas(QStringLiteral("select obs, senha, saldo, banco, codigo from conta where recno=1")),
            QStringList{QStringLiteral("\\\\servidor\\pasta|n0v4|11.75|2|1234567890123456789")});
  // The column another workstation wrote meanwhile, which the record did not
  // touch, keeps what that workstation wrote.
  EXPECT_EQ(amb.valor(QStringLiteral("select conta from %1.conta where recno=1").arg(amb.banco())), "9");
  const QStringList log = amb.log();
  // Four fields changed in one save and they share one log row, which the checks below search for
  // each field's text.
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(QStringLiteral("|Alteração Arquivo|"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral("Campo [senha] alterado")));
  // Neither the new password nor the old one may reach the log; the line just says that the field
  // changed.
  EXPECT_FALSE(log[0].contains(QStringLiteral("n0v4")));
  EXPECT_FALSE(log[0].contains(QStringLiteral("velha")));
  // Numbers are logged with a decimal comma, while the large integer below is written in full,
  // without separators.
  EXPECT_TRUE(log[0].contains(QStringLiteral("Campo [saldo] (10,5) ==>  (11,75)"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral("Campo [codigo] (9007199254740993) ==>  (1234567890123456789)")));
  EXPECT_TRUE(log[0].contains(QStringLiteral("Alteração Conta (Registro=1)")));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

// A column the record changed that another workstation also changed since the
// read keeps what the record holds, and the user is told which, with both
// values (a secret without them), once the posting that holds the write has
// committed: never while its transaction is open, never for a posting undone,
// once for a posting run again after a conflict.
TEST_F(LocalizaTest, RegistraAlteracaoDizOQueOutraEstacaoTambemMudou) {
  // Only columns changed on both sides are listed. The test also changes saldo here and conta on
  // the other side, and neither appears, since in each case the other party left the column alone.
  const QString aviso = QStringLiteral(
      "ANA, outra estação alterou Conta (Registro=1) enquanto você o editava; ficou gravado o que você digitou:\r\n"
      "campo [senha]: alterado também pela outra estação\r\n"
      "campo [obs]: era [x], a outra estação gravou [da outra], ficou [desta]\r\nConfira o registro !!!");
  const struct {
    const char* Caso;
    int Deadlocks;  // the posting meets another transaction this many times
    bool Desfeito;  // the posting fails after the write
  } casos[] = {{"gravado", 0, false}, {"repetido", 1, false}, {"desfeito", 0, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    // Each case leaves the row with other values, so it is put back before being read; otherwise
    // the "era [x]" of the notice would fail from the second case on.
    amb.executa(QStringLiteral("update %1.conta set conta='1',senha='velha',obs='x',saldo=10.5 where recno=1")
                    .arg(amb.banco()));
    roteiro.limpa();
    TZQuery q(&rede());
    editaConta(q);
    q.FieldByName(QStringLiteral("obs"))->SetAsString(QStringLiteral("desta"));
    q.FieldByName(QStringLiteral("senha"))->SetAsString(QStringLiteral("minha"));
    q.FieldByName(QStringLiteral("saldo"))->SetAsFloat(12);
    q.Post();
    // Runs between the read and the save, so the dataset still remembers 'x' and 'velha' as the
    // old values while the table holds others.
    amb.executa(QStringLiteral("update %1.conta set conta='9',obs='da outra',senha='dela' where recno=1")
                    .arg(amb.banco()));
    int falhas = c.Deadlocks;
    // Code 1213 is MySQL's deadlock, on which a posting is run again. The counter goes down just
    // when the statement matches: with 1 the first pass fails and the second goes through, with 0
    // no pass fails.
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      return Sql.startsWith(QLatin1String("update limite_fim")) && falhas-- > 0 ? 1213 : 0;
    });
    // A starting value the check cannot accept: if the posting's body never ran, the comparison
    // with 0 would fail instead of passing by accident.
    size_t dentro = 99;
    try {
      ExecutaLancamento(
          [&] {
            RegistraAlteracao(ApelidoLogado, &q, QStringLiteral("conta"), QStringLiteral("1")).Exige();
            dentro = roteiro.mensagens().size();
            // Asks the hook set above whether this point should fail. It stands after the record's
            // save, so in the repeated case a write already made is rolled back and made again,
            // which is where a notice could be doubled.
            kv::sql::falhaInjetada(QStringLiteral("update limite_fim"));
            if (c.Desfeito) throw EDatabaseError(QStringLiteral("falha depois"));
          },
          &rede());
    } catch (const EDatabaseError&) {
    }
    // The hook holds references to variables of this pass of the loop, so it must be removed
    // before they go out of scope.
    kv::teste::defineFalhaLancamento({});
    EXPECT_EQ(dentro, 0u) << "no message while the transaction is open";
    EXPECT_EQ(roteiro.textos(), c.Desfeito ? QStringList() : QStringList{aviso});
    // An undone posting leaves the other workstation's values and the old balance of 10.5. In the
    // other cases this record's three columns win, and conta keeps the '9' written elsewhere.
    EXPECT_EQ(amb.linhas(QStringLiteral("select conta, obs, senha, saldo from conta where recno=1")),
              QStringList{c.Desfeito ? QStringLiteral("9|da outra|dela|10.5") : QStringLiteral("9|desta|minha|12")});
  }
}

// A write that did not happen says so, writes and logs nothing; inside a posting
// it undoes the posting whole.
TEST_F(LocalizaTest, RegistraAlteracaoDizQuandoNaoGravou) {
  // The column double(10,4) leaves six digits before the decimal point, so 150 fits and 12000000
  // is refused by the server, which provokes a failed write without any injected error.
  amb.executa(QStringLiteral("create table %1.limite (recno int auto_increment primary key, nome varchar(10), "
                             "valor double(10,4))")
                  .arg(amb.banco()));
  struct Caso {
    const char* nome;
    const char* valor;
    bool apaga;  // another workstation deletes the row before the save
    AlteracaoRegistro::Situacao esperada;
    const char* motivo;
  } casos[] = {
      {"recusado pelo servidor", "12000000", false, AlteracaoRegistro::Situacao::Recusada, "valor"},
      {"apagado por outra estação", "150", true, AlteracaoRegistro::Situacao::Excluida, "excluído por outra estação"},
      {"gravado", "150", false, AlteracaoRegistro::Situacao::Gravada, ""},
  };
  for (const Caso& c : casos) {
    // Every case runs twice because the failure reaches the caller in two ways: outside a posting
    // as the returned situation and reason, inside one as an exception.
    for (const bool lancamento : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (lancamento ? " num lançamento" : " fora de lançamento"));
      amb.executa(QStringLiteral("delete from %1.limite").arg(amb.banco()));
      amb.executa(QStringLiteral("insert into %1.limite (recno,nome,valor) values (1,'A',100)").arg(amb.banco()));
      // The log keeps growing through the passes of the loop, so its size is noted here and only
      // the rows added afterwards are examined.
      const qsizetype logAntes = amb.log().size();
      TZQuery q(&rede());
      q.SQL.Add(QStringLiteral("select * from limite where recno=1"));
      q.Open();
      q.SetCachedUpdates(true);
      q.Edit();
      q.FieldByName(QStringLiteral("valor"))->SetAsString(QString::fromLatin1(c.valor));
      q.Post();
      if (c.apaga) amb.executa(QStringLiteral("delete from %1.limite where recno=1").arg(amb.banco()));
      // In a posting that fails, RegistraAlteracao raises before it can assign, so this value
      // stays; that is why the situation is not compared in that case.
      AlteracaoRegistro r = AlteracaoRegistro::semMudanca();
      QString erro;
      if (lancamento) {
        try {
          ExecutaLancamento(
              [&] {
                // A second write in the same posting, on a column the record does not edit. When
                // the save is refused the row must read A|100 again, which proves that this update
                // was undone too.
                ExecutaSql(QStringLiteral("update limite set nome='B'"), &rede());
                r = RegistraAlteracao(ApelidoLogado, &q, QStringLiteral("limite"), QStringLiteral("1"));
              },
              &rede());
        } catch (const EDatabaseError& e) {
          erro = e.Message();
        }
      } else {
        r = RegistraAlteracao(ApelidoLogado, &q, QStringLiteral("limite"), QStringLiteral("1"));
        erro = r.Motivo();
      }
      const bool gravou = c.esperada == AlteracaoRegistro::Situacao::Gravada;
      // In a posting the failure is raised: the posting tells it.
      if (!lancamento || gravou) {
        EXPECT_EQ(r.situacao(), c.esperada);
        EXPECT_EQ(r.Gravou(), gravou);
      }
      // The written case has an empty reason, which any text contains, so this line proves nothing
      // for it; the next one requires that its error text be empty.
      EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
      EXPECT_EQ(erro.isEmpty(), gravou);
      // Nothing of a failed write stays, nor of the posting that held it; a written
      // record leaves the name the posting changed, a column it did not touch.
      const QString esperado = c.apaga            ? QString()
                               : !gravou          ? QStringLiteral("A|100")
                               : lancamento       ? QStringLiteral("B|150")
                                                  : QStringLiteral("A|150");
      EXPECT_EQ(amb.valor(QStringLiteral("select concat(nome,'|',round(valor)) from %1.limite").arg(amb.banco())),
                esperado);
      const QStringList log = amb.log().mid(logAntes);
      // Filtered by operation, so that other kinds of log rows do not disturb the count: one row
      // for a written record, none for a failed one.
      EXPECT_EQ(log.filter(QStringLiteral("|Alteração Arquivo|")).size(), gravou ? 1 : 0) << log.join(u'\n').toStdString();
    }
  }
  EXPECT_TRUE(roteiro.mensagens().empty());
}

// A posting that has read before keeps that read's snapshot: the record is
// compared with its row as it stands, so one another workstation deleted
// meanwhile undoes the posting and is told, and one it changed meanwhile has
// that change told.
TEST_F(LocalizaTest, RegistraAlteracaoNumLancamentoComparaORegistroComoEsta) {
  const struct {
    const char* Caso;
    const char* Outra;  // what the other workstation writes once the posting has read
    bool Excluido;
  } casos[] = {{"excluído", "delete from %1.conta where recno=1", true},
               {"alterado", "update %1.conta set obs='da outra' where recno=1", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    // The first case deletes this row and the second needs it, so it is replaced whole and not
    // just updated.
    amb.executa(QStringLiteral("replace into %1.conta (recno,conta,banco,saldo,senha,obs) values "
                               "(1,'1','2',10.5,'velha','x')")
                    .arg(amb.banco()));
    roteiro.limpa();
    TZQuery q(&rede());
    editaConta(q);
    q.FieldByName(QStringLiteral("obs"))->SetAsString(QStringLiteral("desta"));
    q.Post();
    QString erro;
    try {
      ExecutaLancamento(
          [&] {
            // Under InnoDB's repeatable read, the first plain select of a transaction fixes what
            // later plain selects see. This one must therefore run before the other workstation's
            // statement: from then on an ordinary read would still show the old row, and a
            // comparison based on it would miss the deletion or the change.
            TZQuery antes(&rede());
            antes.SQL.Add(QStringLiteral("select count(*) from conta"));
            antes.Open();
            amb.executa(QString::fromUtf8(c.Outra).arg(amb.banco()));
            RegistraAlteracao(ApelidoLogado, &q, QStringLiteral("conta"), QStringLiteral("1")).Exige();
          },
          &rede());
    } catch (const EDatabaseError& e) {
      erro = e.Message();
    }
    if (c.Excluido) {
      EXPECT_TRUE(erro.contains(QStringLiteral("foi excluído por outra estação: nada foi gravado"))) << erro.toStdString();
      // The save must not bring the deleted record back.
      EXPECT_EQ(amb.valor(QStringLiteral("select count(*) from %1.conta where recno=1").arg(amb.banco())),
                QStringLiteral("0"));
    } else {
      EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
      // The whole line is searched for, with all three values: 'x' as read, 'da outra' as now
      // stored and 'desta' as saved. The middle one could not come from the posting's snapshot.
      EXPECT_EQ(roteiro.textos().filter(QStringLiteral("campo [obs]: era [x], a outra estação gravou [da outra], "
                                                       "ficou [desta]"))
                    .size(),
                1)
          << roteiro.textos().join(u'\n').toStdString();
      // After a conflict the value from this record stays; the other workstation's text survives
      // only in the notice.
      EXPECT_EQ(amb.valor(QStringLiteral("select obs from %1.conta where recno=1").arg(amb.banco())),
                QStringLiteral("desta"));
    }
  }
}

TEST_F(LocalizaTest, ListasDeCampos) {
  amb.executa(QStringLiteral("create table %1.fim (nome varchar(10), valor int, RECNO int)").arg(amb.banco()));
  // RECNO is declared in capitals and is left out all the same. The two flags are separate: the
  // last one adds ",null" at the end, and the one before it keeps recno, written in lower case.
  EXPECT_EQ(ListaCamposTabela(QStringLiteral("FIM"), QStringLiteral("rede"), false, false),
            QStringLiteral(" nome , valor "));
  EXPECT_EQ(ListaCamposTabela(QStringLiteral("fim"), QStringLiteral("rede"), false, true),
            QStringLiteral(" nome , valor ,null"));
  EXPECT_EQ(ListaCamposTabela(QStringLiteral("fim"), QStringLiteral("rede"), true, false),
            QStringLiteral(" nome , valor , recno "));
  TZQuery q(&rede());
  q.SQL.Add(QStringLiteral("select * from fim"));
  q.Open();
  // Taken from an open query the list has another form: no blanks, each name with the given
  // prefix, and RECNO spelled as the table declares it.
  EXPECT_EQ(ListaCamposQuery(&q, false, QStringLiteral("a.")), QStringLiteral("a.nome,a.valor"));
  EXPECT_EQ(ListaCamposQuery(&q, true), QStringLiteral("nome,valor,RECNO"));
  EXPECT_TRUE(ExisteCampoConsulta(&q, QStringLiteral("VALOR")));
  EXPECT_FALSE(ExisteCampoConsulta(&q, QStringLiteral("preco")));
  amb.executa(
      QStringLiteral("create table %1.destino (recno int, valor int, outro int, nome varchar(5))").arg(amb.banco()));
  // Gives the columns both tables have, without recno although both have one. The order follows
  // fim, the second table, since destino declares valor before nome; the differing widths of nome
  // do not exclude it.
  EXPECT_EQ(
      CamposComuns(QStringLiteral("destino"), QStringLiteral("fim"), QStringLiteral("rede"), QStringLiteral("rede")),
      QStringLiteral(" nome , valor "));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(LocalizaTest, UltimosValoresESomas) {
  EXPECT_EQ(UltimoRecno(QStringLiteral("conta"), QStringLiteral("rede")), 3);
  // The condition comes with its own "where". Only the second account has banco '3', so its recno
  // is the highest.
  EXPECT_EQ(UltimoRecno(QStringLiteral("conta"), QStringLiteral("rede"), QString(), QStringLiteral("where banco='3'")),
            2);
  EXPECT_EQ(UltimoCodigo(nullptr, QStringLiteral("conta"), QStringLiteral("conta")), 2);
  amb.executa(QStringLiteral("create table %1.vazia (recno int)").arg(amb.banco()));
  // An empty table has no highest value in SQL, just a null; the caller gets 0. The sum over no
  // rows further down behaves the same way.
  EXPECT_EQ(UltimoRecno(QStringLiteral("vazia"), QStringLiteral("rede")), 0);
  // 10.5 + 0.25, the two accounts of banco '2'; the 20 of banco '3' stays out.
  EXPECT_DOUBLE_EQ(
      SomaCampo(QStringLiteral("conta"), QStringLiteral("saldo"), QStringLiteral("banco='2'"), QStringLiteral("rede")),
      10.75);
  EXPECT_DOUBLE_EQ(SomaCampo(QStringLiteral("vazia"), QStringLiteral("recno"), QString(), QStringLiteral("rede")), 0);
  TZQuery q(&rede());
  q.SQL.Add(QStringLiteral("SELECT * FROM CONTA"));
  // No table is named here: it is taken from the query's own statement, in whatever case it is
  // written. The query is not opened for that, as the next check shows.
  EXPECT_EQ(UltimoCodigo(&q, QString(), QStringLiteral("recno")), 3);
  EXPECT_FALSE(q.Active());
}

TEST_F(LocalizaTest, SondasDeTabela) {
  amb.executa(QStringLiteral("create table %1.vazia (recno int)").arg(amb.banco()));
  // True is the answer for a table that exists and holds no rows; conta, with three accounts, and
  // a missing table both give false. TabelaComRegistro below answers alike, so a caller must not
  // read either result as plain existence.
  EXPECT_FALSE(ExisteTabela(QStringLiteral("conta"), QStringLiteral("rede")));
  EXPECT_TRUE(ExisteTabela(QStringLiteral("vazia"), QStringLiteral("rede")));
  EXPECT_FALSE(ExisteTabela(QStringLiteral("naoexiste"), QStringLiteral("rede")));
  EXPECT_TRUE(TabelaComRegistro(QStringLiteral("vazia")));
  EXPECT_FALSE(TabelaComRegistro(QStringLiteral("conta")));
  EXPECT_FALSE(TabelaComRegistro(QStringLiteral("naoexiste")));
  EXPECT_TRUE(VerificaTabela(&rede(), QStringLiteral("conta"), QStringLiteral("saldo")));
  // A missing column, like a missing table in the probe below, is an expected answer: false, with
  // no message to the user.
  EXPECT_FALSE(VerificaTabela(&rede(), QStringLiteral("conta"), QStringLiteral("naoha")));
  EXPECT_TRUE(ExisteArquivoMySql(&rede(), QStringLiteral("select * from conta")));
  EXPECT_FALSE(ExisteArquivoMySql(&rede(), QStringLiteral("select * from naoexiste")));
  EXPECT_TRUE(roteiro.mensagens().empty());
  // A probe failing for another reason tells the user.
  EXPECT_FALSE(VerificaTabela(&rede(), QStringLiteral("conta"), QStringLiteral("saldo,")));
  // An assertion and not an expectation, because the lines after it read the last message and need
  // one to exist.
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_EQ(roteiro.ultima().titulo, QStringLiteral("Atenção (06) !!!"));
  EXPECT_TRUE(roteiro.ultima().texto.startsWith(QStringLiteral("select saldo, from conta limit 0,1 \r\n")));
}

TEST_F(LocalizaTest, LimpaTabelaDoTmp) {
  amb.executaTmp(QStringLiteral("create table tmpitens (recno int)"));
  amb.executaTmp(QStringLiteral("insert into tmpitens values (1),(2)"));
  LimpaTabela(QStringLiteral("tmpitens"), QStringLiteral("tmp"));
  EXPECT_EQ(amb.valor(QStringLiteral("select count(*) from %1.tmpitens").arg(amb.bancoTmp())), QStringLiteral("0"));
  // Clearing a table that is not there is quietly accepted, so callers need not probe for it
  // first.
  LimpaTabela(QStringLiteral("naoexiste"), QStringLiteral("tmp"));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST(DefineCampoSetText, MarcaDeSomenteLeitura) {
  TZQuery q;
  TField* f = q.AddField(QStringLiteral("nome"), ftString, 10);
  int chamadas = 0;
  f->SetOrigin(QStringLiteral("x"));
  // "N" marks the field as read-only by putting "R" in its Origin, over whatever was there, and
  // installs the handler.
  DefineCampoSetText(f, QStringLiteral("N"), [&](TField*, const QString&) { ++chamadas; });
  EXPECT_EQ(f->Origin(), QStringLiteral("R"));
  ASSERT_TRUE(f->OnSetText);
  // "S" takes the mark away, and the empty handler given with it leaves the field without one.
  DefineCampoSetText(f, QStringLiteral("S"), {});
  EXPECT_EQ(f->Origin(), QString());
  // Any other letter changes nothing, even with a handler given: the mark stays empty and no
  // handler is installed.
  DefineCampoSetText(f, QStringLiteral("X"), [&](TField*, const QString&) { ++chamadas; });
  EXPECT_EQ(f->Origin(), QString());
  EXPECT_FALSE(f->OnSetText);
}

// With the program's values the other way round (another user, company and
// workstation) a save names the user given: the conflict notice begins with him,
// the log row is his, and the program's scratch memo is left as it was.
TEST_F(LocalizaTest, RegistraAlteracaoSegueOUsuarioDado) {
  TZQuery q(&rede());
  editaConta(q);
  q.FieldByName(QStringLiteral("obs"))->SetAsString(QStringLiteral("desta"));
  q.Post();
  amb.executa(QStringLiteral("update %1.conta set obs='da outra' where recno=1").arg(amb.banco()));
  // A known text in the shared memo, so that a save using it as scratch space would be noticed at
  // the end.
  kvtest::GuardaGlobal memo(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
  // Put in place only after the record was read and edited. From here the logged user is someone
  // else, so BETO can reach the notice and the log only through the argument of the call.
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(RegistraAlteracao(QStringLiteral("BETO"), &q, QStringLiteral("conta"), QStringLiteral("1")).Gravou());
  ASSERT_FALSE(roteiro.mensagens().empty());
  EXPECT_TRUE(roteiro.ultima().texto.startsWith("BETO, outra estação alterou Conta (Registro=1)"))
      << roteiro.ultima().texto.toStdString();
  // The distinct names are joined into one text, so a row logged under another user would add a
  // second name and break the equality.
  EXPECT_EQ(amb.valor(QStringLiteral("select group_concat(distinct usuario) from %1 where operacao='Alteração Arquivo'")
                          .arg(TabelaLogAtual)),
            UsuarioDoLog(QStringLiteral("BETO")));
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
}
