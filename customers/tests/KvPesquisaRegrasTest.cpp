// Satisfaction surveys on the whole schema: generation over sales, orders and
// service orders of a period, its refusals, the answers and the lists that keep
// a sale and a service order of one recno apart.
#include <gtest/gtest.h>

#include "customers/KvPesquisaRegras.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace pesquisa;

// Runs the survey rules against a database in which six tables are emptied and reseeded for each
// test, then compares the returned message with the stored rows. pedido() builds a request that
// succeeds on those seeds, and the refusal tests change one thing in a copy of it. The tests that
// store answers or remarks call GeraPesquisa first, because it creates the rows they look up by
// document. Conflicts are staged by letting a second station write just before the tested call
// reads the row, so the state the caller passes in is already out of date.
class KvPesquisaRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here also makes the framework skip the test body, so no test runs on a
    // half-prepared database.
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"pesquisa", "pesquisaper", "pesquisaperdet", "venda", "os", "cliente"})
      p_.executa(QString("delete from ") + t);
    // Model 1 gets both questions through id_pergunta; model 2 gets none, which is what the
    // refusal for a model without questions relies on.
    p_.executa("insert into pesquisaper (recno,nomepesquisa,tipo) values (1,'Entrega','sim ou não'),(2,'Vazio','nota')");
    // The doubled quote is SQL escaping: the stored text is d'agua, so generation has to copy a
    // question holding a quote without breaking its own statement.
    p_.executa("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Chegou no prazo?'),(1,'O montador foi "
               "cortês? (d''agua)')");
    // ANA has an id_cliente and is expected in the survey as 12, not 30. BETO's is 0, and there
    // the row's recno, 31, is expected instead.
    p_.executa("insert into cliente (recno,id_cliente,fantasia) values (30,12,'ANA'),(31,0,'BETO')");
    // recno 5 is both a sale and a service order.
    p_.executa("insert into venda (recno,tipo,cliente,numero,data) values (5,'1','ANA','VN-5','2026-12-10'),"
               "(6,'6','BETO','PD-6','2026-12-10'),(7,'1','NINGUEM','VN-7','2026-12-10'),"
               "(8,'1','ANA','VN-8','2026-12-11')");
    // The customer differs from that of sale 5 (BETO here, ANA there), so a mix-up of the two
    // documents would show in id_cliente.
    p_.executa("insert into os (recno,tipo,cliente,numero,data) values (5,'0','BETO','OS-5','2026-12-10')");
  }
  // Returned by value, so a test may alter its copy freely. Start and end are the same day, which
  // works only while both ends of the period count as inside it.
  PedidoPesquisa pedido() const {
    PedidoPesquisa p;
    p.Modelo = "Entrega";
    p.Empresa = "LOJA";
    p.Venda = p.Pedido = p.Os = true;
    p.Inicio = p.Fim = QDate(2026, 12, 10);
    // The current day is part of the request, a week after the period, so the expected creation
    // date neither depends on the clock nor can be confused with the sale's date.
    p.Hoje = QDate(2026, 12, 17);
    p.IdCriador = 3;
    p.Maquina = "a0";
    return p;
  }
  // All three values are needed to single out one document's questions: numero separates surveys,
  // while venda alone would match both the sale and the service order of recno 5. The texts are
  // compared in the order the query returns them.
  QStringList perguntas(const QString& numero, const QString& venda, const QString& documento) {
    QStringList r;
    TZQuery q(p_.rede());
    AbreConsultaParametros(&q, p_.rede(), SqlPerguntasPesquisa(),
                           {{"numero", numero}, {"venda", venda}, {"documento", documento}});
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("pergunta")->AsString();
    return r;
  }
  // Declared before login_, so it is constructed first and destroyed last.
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST_F(KvPesquisaRegrasTest, GeraUmDiaDasTresFontesComClientes) {
  const ResultadoPesquisa r = GeraPesquisa(p_.rede(), pedido());
  EXPECT_EQ(r.Mensagem, " pesquisa criada com sucesso !!!");
  EXPECT_TRUE(r.Numero.startsWith("PESQ-")) << r.Numero.toStdString();
  EXPECT_EQ(r.Linhas, 8);  // VN-5, PD-6, VN-7, OS-5 (VN-8 is the next day) times two questions
  // Grouping folds the two question rows of each document into one line. The numero comparison
  // yields 1 when the row carries the returned number, and NINGUEM, who has no customer row, gives
  // customer 0.
  EXPECT_EQ(p_.linhas("select concat(documento,'/',id_venda,'/',id_cliente,'/',id_criador,'/',numero='" + r.Numero +
                      "','/',datacriacao,'/',tipo) from pesquisa group by documento order by documento"),
            (QStringList{"OS-5/5/31/3/1/2026-12-17/sim ou não", "PD-6/6/31/3/1/2026-12-17/sim ou não",
                         "VN-5/5/12/3/1/2026-12-17/sim ou não", "VN-7/7/0/3/1/2026-12-17/sim ou não"}));
  // The sale and the service order of recno 5 keep their own questions.
  EXPECT_EQ(perguntas(r.Numero, "5", "VN-5"), (QStringList{"Chegou no prazo?", "O montador foi cortês? (d'agua)"}));
  EXPECT_EQ(perguntas(r.Numero, "5", "OS-5").size(), 2);
  // The document list has one row per document, not per question: 8 rows over two questions make
  // 4.
  TZQuery docs(p_.rede());
  AbreConsultaParametros(&docs, p_.rede(), SqlDocumentosPesquisa(), {{"numero", r.Numero}});
  EXPECT_EQ(docs.RecordCount(), 4);

  // A second generation of the same day is another survey: its questions stay apart.
  const ResultadoPesquisa r2 = GeraPesquisa(p_.rede(), pedido());
  EXPECT_NE(r2.Numero, r.Numero);
  EXPECT_EQ(perguntas(r.Numero, "5", "VN-5").size(), 2);
}

// Each document surveys the customer of its own company: another shop's
// customer of the trade name (entered first) took the rows' customer.
TEST_F(KvPesquisaRegrasTest, ClienteDaEmpresaDoDocumento) {
  p_.executa("delete from venda");
  p_.executa("delete from os");
  // FILIAL's row has the lowest recno, so a lookup by trade name alone would tend to pick 40 for
  // every document.
  p_.executa("insert into cliente (recno,id_cliente,fantasia,empresa) values (20,40,'CAIO','FILIAL'),"
             "(21,41,'CAIO','LOJA'),(22,42,'CAIO','OUTRA')");
  // No CAIO belongs to SEMCLIENTE, so VN-7 is expected to fall back to 40, a customer of another
  // company. The request itself names LOJA, yet VN-6 gets FILIAL's customer: the document's
  // company decides.
  p_.executa("insert into venda (recno,tipo,cliente,numero,data,empresa) values (5,'1','CAIO','VN-5','2026-12-10','LOJA'),"
             "(6,'1','CAIO','VN-6','2026-12-10','FILIAL'),(7,'1','CAIO','VN-7','2026-12-10','SEMCLIENTE')");
  p_.executa("insert into os (recno,tipo,cliente,numero,data,empresa) values (9,'0','CAIO','OS-9','2026-12-10','OUTRA')");
  const ResultadoPesquisa r = GeraPesquisa(p_.rede(), pedido());
  // Three sales and one service order times two questions. Documents of other companies than the
  // request's are counted too.
  ASSERT_EQ(r.Linhas, 8) << r.Mensagem.toStdString();
  EXPECT_EQ(p_.linhas("select concat(documento,'/',id_cliente) from pesquisa group by documento order by documento"),
            (QStringList{"OS-9/42", "VN-5/41", "VN-6/40", "VN-7/40"}));
}

TEST_F(KvPesquisaRegrasTest, RecusasDaGeracao) {
  // The counter is read beforehand because only its growth is checked, not an absolute value.
  const QString contador = p_.valor("select pesquisa from contador");
  PedidoPesquisa p = pedido();
  // Each case spoils one aspect of a valid request. Sorteia tells whether a survey number is used
  // up: the checks on model, dates and questions refuse before one is drawn, while finding no
  // documents is discovered afterwards. The model name with quotes must be treated as plain text;
  // pasted into a statement, its condition would match every model.
  const struct {
    const char* Caso;
    std::function<void(PedidoPesquisa&)> Muda;
    const char *Mensagem, *Foco;
    bool Sorteia;
  } casos[] = {
      {"modelo vazio", [](PedidoPesquisa& x) { x.Modelo = " "; }, " modelo da pesquisa não pode ficar em branco !!!",
       "EdModeloPesquisa", false},
      {"fim antes do inicio", [](PedidoPesquisa& x) { x.Fim = QDate(2026, 12, 9); },
       " a data final não pode ser menor que a data inicial !!!", "EdInicioVenda", false},
      // A typed date that is none: the shared date check's refusal.
      {"inicio que não é data", [](PedidoPesquisa& x) { x.Inicio = QDate(); },
       " a data inicial está Incorreta, por favor Verifique.", "EdInicioVenda", false},
      {"fim que não é data", [](PedidoPesquisa& x) { x.Fim = QDate(); },
       " a data final está Incorreta, por favor Verifique.", "EdFimVenda", false},
      {"modelo sem perguntas", [](PedidoPesquisa& x) { x.Modelo = "Vazio"; },
       " não existem perguntas associada ao modelo de pesquisa escolhido !!!", "EdModeloPesquisa", false},
      {"modelo inexistente", [](PedidoPesquisa& x) { x.Modelo = "Outro' or '1'='1"; },
       " não existem perguntas associada ao modelo de pesquisa escolhido !!!", "EdModeloPesquisa", false},
      {"nenhuma fonte", [](PedidoPesquisa& x) { x.Venda = x.Pedido = x.Os = false; },
       " não foram encontrados registros com as opções escolhidas !!!", "EdModeloPesquisa", true},
  };
  int sorteados = 0;
  for (const auto& k : casos) {
    // A fresh copy per case keeps one case's change from leaking into the next.
    PedidoPesquisa x = p;
    k.Muda(x);
    const ResultadoPesquisa r = GeraPesquisa(p_.rede(), x);
    EXPECT_EQ(r.Mensagem, k.Mensagem) << k.Caso;
    EXPECT_EQ(r.Foco, k.Foco) << k.Caso;
    EXPECT_EQ(r.Linhas, 0) << k.Caso;
    // Numero can be filled although no row was created, so a caller can't take it as a sign of
    // success; Linhas and Mensagem tell that.
    EXPECT_EQ(!r.Numero.isEmpty(), k.Sorteia) << k.Caso;
    sorteados += k.Sorteia;
  }
  EXPECT_EQ(p_.valor("select count(*) from pesquisa"), "0");
  // Six cases leave the counter alone and one advances it, so it must end exactly 1 higher.
  EXPECT_EQ(p_.valor("select pesquisa from contador").toInt(), contador.toInt() + sorteados);
}

TEST_F(KvPesquisaRegrasTest, RespostasPorModelo) {
  // An empty Recusa means accepted. For a yes/no model a wrong letter gets the same message as a
  // blank, whereas a grade model tells them apart: a blank is missing, "0" and "a" are out of
  // range.
  const struct {
    const char *Tipo, *Resposta, *Recusa;
  } casos[] = {{"sim ou não", "S", ""},
               {"sim ou não", "N", ""},
               {"sim ou não", "X", " resposta não pode ficar em branco !!!"},
               {"sim ou não", " ", " resposta não pode ficar em branco !!!"},
               {"nota", "9", ""},
               {"nota", "1", ""},
               {"nota", "0", " a nota tem que ser de 1 a 9 !!!"},
               {"nota", "a", " a nota tem que ser de 1 a 9 !!!"},
               {"nota", " ", " resposta não pode ficar em branco !!!"}};
  for (const auto& k : casos) EXPECT_EQ(ConfereResposta(k.Tipo, k.Resposta), k.Recusa) << k.Tipo << k.Resposta;

  const ResultadoPesquisa r = GeraPesquisa(p_.rede(), pedido());
  // Each document has one row per question; the lowest recno picks one of them.
  const QString recno = p_.valor("select min(recno) from pesquisa where documento='VN-5'");
  // The braces hold the row as the caller read it: recno, answer, conclusion date, remark and
  // answering user. An empty date and user 0 stand for a question still open. The values after
  // them are what gets written.
  EXPECT_EQ(ConcluiPergunta(p_.rede(), {recno.toLongLong(), "", {}, "", 0}, "S", "cliente disse 'ótimo'", 4,
                            QDate(2026, 12, 18)),
            "");
  EXPECT_EQ(p_.valor("select concat(resposta,'|',observacao,'|',id_executor,'|',dataconclusao) from pesquisa where "
                     "recno=" + recno),
            "S|cliente disse 'ótimo'|4|2026-12-18");
  // Only the answered row is dated; the other question of VN-5 stays open.
  EXPECT_EQ(p_.valor("select count(*) from pesquisa where dataconclusao is not null"), "1");
}

// Two workstations answering one question: the second answer, read while the
// question was open, is refused and the first stays; an answer read as stored
// may still be corrected by whoever reads it so.
TEST_F(KvPesquisaRegrasTest, PerguntaRespondidaEmOutraEstacaoRecusada) {
  kvtest::DuasEstacoes e(p_.amb);
  GeraPesquisa(p_.rede(), pedido());
  const qint64 recno = p_.valor("select min(recno) from pesquisa where documento='VN-5'").toLongLong();
  {
    // The update is tied to the statement that reads the question, so it lands after the caller's
    // state was fixed but before the comparison. The inner block ends this hook before the later
    // calls, which go through the same function.
    kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.contains("from pesquisa where recno"); },
                                 [&] {
                                   e.B.executa("update pesquisa set resposta='N',dataconclusao='2026-12-18',"
                                               "id_executor=9 where recno=" + QString::number(recno));
                                 });
    EXPECT_EQ(ConcluiPergunta(p_.rede(), {recno, "", {}, "", 0}, "S", "", 4, QDate(2026, 12, 18)),
              " esta pergunta foi respondida em outra estação (resposta [N]): nada foi gravado !!!");
    // Confirms that the other station's write really happened, so the refusal above comes from the
    // conflict.
    EXPECT_TRUE(outra.disparou());
  }
  EXPECT_EQ(p_.valor("select concat(resposta,'|',id_executor) from pesquisa where recno=" + QString::number(recno)),
            "N|9");
  // The state passed now matches the stored one (N, the 18th, user 9), so the correction is
  // accepted and replaces the answer, the date and the user together.
  EXPECT_EQ(ConcluiPergunta(p_.rede(), {recno, "N", QDate(2026, 12, 18), "", 9}, "S", "corrigida", 4,
                            QDate(2026, 12, 19)),
            "");
  EXPECT_EQ(p_.valor("select concat(resposta,'|',id_executor,'|',dataconclusao) from pesquisa where recno=" +
                     QString::number(recno)),
            "S|4|2026-12-19");
  e.B.executa("delete from pesquisa where recno=" + QString::number(recno));
  // The state passed equals what was stored last, so only the missing row can cause this refusal.
  EXPECT_EQ(
      ConcluiPergunta(p_.rede(), {recno, "S", QDate(2026, 12, 19), "corrigida", 4}, "N", "", 4, QDate(2026, 12, 19)),
      " esta pergunta foi excluída em outra estação: nada foi gravado !!!");
}

// An answer left without concluding is stored as typed, without date or
// answering user; one another workstation answered in between is refused and
// keeps its answer.
TEST_F(KvPesquisaRegrasTest, RespostaDeixadaGuardadaSoComoALeu) {
  kvtest::DuasEstacoes e(p_.amb);
  GeraPesquisa(p_.rede(), pedido());
  const QString recno = p_.valor("select min(recno) from pesquisa where documento='VN-5'");
  // "X" is no valid answer for this model, yet it is accepted: storing a draft doesn't apply the
  // check made by ConfereResposta.
  EXPECT_EQ(GuardaRespostaDigitada(p_.rede(), {recno.toLongLong(), "", {}, "", 0}, "X"), "");
  // concat gives null as soon as one part is null, hence the ifnull around columns a draft leaves
  // unset.
  EXPECT_EQ(p_.valor("select concat(resposta,'|',dataconclusao is null,'|',ifnull(id_executor,0),'|',"
                     "ifnull(observacao,'')) from pesquisa where recno=" + recno),
            "X|1|0|");
  {
    kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.contains("from pesquisa where recno"); },
                                 [&] {
                                   e.B.executa("update pesquisa set resposta='N',dataconclusao='2026-12-18',"
                                               "id_executor=9 where recno=" + recno);
                                 });
    // The answer read is now "X", the draft stored above. The row holds N by the time it is
    // compared, so "S" is refused.
    EXPECT_EQ(GuardaRespostaDigitada(p_.rede(), {recno.toLongLong(), "X", {}, "", 0}, "S"),
              " esta pergunta foi respondida em outra estação (resposta [N]): nada foi gravado !!!");
    EXPECT_TRUE(outra.disparou());
  }
  EXPECT_EQ(p_.valor("select concat(resposta,'|',id_executor) from pesquisa where recno=" + recno), "N|9");
}

// A remark left on a document is stored as typed while the document's row
// holds the remark shown, or already the typed one; one another workstation
// changed just before is refused and stays, as does a deleted row.
TEST_F(KvPesquisaRegrasTest, ObservacaoDeixadaGuardadaSoComoALeu) {
  kvtest::DuasEstacoes e(p_.amb);
  GeraPesquisa(p_.rede(), pedido());
  const QString recno = p_.valor("select min(recno) from pesquisa where documento='VN-5'");
  // Outra is the assignment the second station makes, empty for none; Lida is the remark shown to
  // the clerk and Fica the one expected to remain. In the second case the row differs from Lida
  // but already equals Digitada, which counts as success, not as a conflict.
  const struct {
    const char *Caso, *Outra, *Lida, *Digitada, *Recusa, *Fica;
  } casos[] = {
      {"nada mudou", "", "", "ligar amanhã", "", "ligar amanhã"},
      {"já guardada", "observacao='ligar amanhã'", "", "ligar amanhã", "", "ligar amanhã"},
      {"mudada em 12", "observacao='cliente viajou'", "", "ligar amanhã",
       " a observação desta pesquisa foi alterada em outra estação: nada foi gravado !!!", "cliente viajou"},
  };
  for (const auto& k : casos) {
    // Each case starts from a null remark, which has to compare equal to the empty Lida.
    p_.executa("update pesquisa set observacao=null where recno=" + recno);
    kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.contains("from pesquisa where recno"); },
                                 [&] {
                                   // Tests the first character: with an empty Outra the update
                                   // would have nothing to set and be invalid SQL.
                                   if (*k.Outra)
                                     e.B.executa(QString("update pesquisa set ") + k.Outra + " where recno=" + recno);
                                 });
    EXPECT_EQ(GuardaObservacaoDigitada(p_.rede(), recno.toLongLong(), k.Lida, k.Digitada), k.Recusa) << k.Caso;
    // The middle 1 and the empty end show that storing a remark neither concludes the question nor
    // touches its answer.
    EXPECT_EQ(p_.valor("select concat(ifnull(observacao,''),'|',dataconclusao is null,'|',ifnull(resposta,'')) from "
                       "pesquisa where recno=" + recno),
              QString(k.Fica) + "|1|")
        << k.Caso;
  }
  e.B.executa("delete from pesquisa where recno=" + recno);
  EXPECT_EQ(GuardaObservacaoDigitada(p_.rede(), recno.toLongLong(), "", "x"),
            " esta pesquisa foi excluída em outra estação: nada foi gravado !!!");
}

// A question answered here and corrected at another workstation on the same
// day with the same answer: its remark or its answering user changed there, so
// correcting it again from what this screen read is refused and the other's
// correction stays.
TEST_F(KvPesquisaRegrasTest, CorrecaoDaMesmaRespostaEmOutraEstacaoRecusada) {
  kvtest::DuasEstacoes e(p_.amb);
  GeraPesquisa(p_.rede(), pedido());
  const QString recno = p_.valor("select min(recno) from pesquisa where documento='VN-5'");
  // Each case changes a single column and leaves answer S and its date alone, so comparing only
  // those two would miss the conflict.
  const struct {
    const char *Caso, *Outra, *Fica;
  } casos[] = {
      {"observação", "observacao='ligar de novo'", "S|ligar de novo|4"},
      {"quem respondeu", "id_executor=9", "S||9"},
  };
  for (const auto& k : casos) {
    // Clears all four columns so the first answer of each case finds an open question again.
    p_.executa("update pesquisa set resposta=null,observacao=null,id_executor=null,dataconclusao=null where recno=" +
               recno);
    ASSERT_EQ(ConcluiPergunta(p_.rede(), {recno.toLongLong(), "", {}, "", 0}, "S", "", 4, QDate(2026, 12, 18)), "")
        << k.Caso;
    // Set up only after the first answer is stored, so that call can't trigger it.
    kvtest::AntesDoComando outra(
        [](const QString& Sql) { return Sql.contains("from pesquisa where recno"); },
        [&] { e.B.executa(QString("update pesquisa set ") + k.Outra + " where recno=" + recno); });
    // The message quotes the stored answer, here the same S the caller had read, since the
    // difference lies in the remark or the user.
    EXPECT_EQ(ConcluiPergunta(p_.rede(), {recno.toLongLong(), "S", QDate(2026, 12, 18), "", 4}, "N", "engano", 4,
                              QDate(2026, 12, 18)),
              " esta pergunta foi respondida em outra estação (resposta [S]): nada foi gravado !!!")
        << k.Caso;
    EXPECT_TRUE(outra.disparou()) << k.Caso;
    EXPECT_EQ(p_.valor("select concat(resposta,'|',ifnull(observacao,''),'|',id_executor) from pesquisa where recno=" +
                       recno),
              k.Fica)
        << k.Caso;
  }
}

}  // namespace

// With the program's values the other way round the survey is numbered as the
// workstation given.
TEST_F(KvPesquisaRegrasTest, NumeroSegueAEstacaoDada) {
  PedidoPesquisa p = pedido();
  p.Maquina = "12";
  // In force only from here on, after the database and the request are ready, so it covers just
  // the generation.
  kvtest::ProgramaAoContrario contrario;
  const ResultadoPesquisa r = GeraPesquisa(p_.rede(), p);
  // The ending must come from the request's Maquina, "12", and not from the program's own values.
  EXPECT_TRUE(r.Numero.startsWith("PESQ-") && r.Numero.endsWith("/12")) << r.Numero.toStdString();
}
