// The messenger's store on the whole schema: a pass moves exactly what it showed,
// whole or not at all; texts travel as typed; presence and the user list.
#include <gtest/gtest.h>


#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/QsDialogoRegras.h"
#include "organizer/QsUsuarioRegras.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Every test starts with both message tables and the users empty, so counts over a whole table are
// exact. The clock is the fixed agora_, and em(2) is 10:00:02, never the machine's time.
class QuastroTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"conversa", "conversahst", "usuario"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  }
  QStringList linhas(const char* sql) const { return p_.linhas(QString::fromUtf8(sql)); }
  QString valor(const char* sql) const { return p_.valor(QString::fromUtf8(sql)); }
  QDateTime em(int segundos) const { return agora_.addSecs(segundos); }
  kvtest::Partida p_;
  const QDateTime agora_{QDate(2026, 12, 17), QTime(10, 0, 0)};
};

TEST_F(QuastroTest, PassagemMoveSoOQueMostrouEUmaMensagemNovaFicaParaAProxima) {
  auto* rede = p_.rede();
  // Stored out of time order on purpose: "segunda" gets the lower recno but the later time, so the
  // list below can only come out right if it is sorted by sending time. Caio's row must not show
  // up in Bia's list.
  ASSERT_TRUE(GravaMensagemQuastro(rede, "BIA", "Ana", "segunda", em(2)));
  ASSERT_TRUE(GravaMensagemQuastro(rede, "BIA", "Ana", "primeira", em(1)));
  ASSERT_TRUE(GravaMensagemQuastro(rede, "CAIO", "Ana", "de outro", em(0)));
  const auto lidas = MensagensNaoLidas(rede, "ANA", "bia");  // names compare without case
  ASSERT_EQ(lidas.size(), 2);
  EXPECT_EQ(lidas[0].Assunto, "primeira");
  EXPECT_EQ(lidas[1].Assunto, "segunda");
  EXPECT_EQ(lidas[0].Enviado, em(1));

  // Stored while the pass runs: neither stamped nor moved.
  ASSERT_TRUE(GravaMensagemQuastro(rede, "BIA", "Ana", "chegou durante", em(3)));
  // Archiving goes by the recnos of the rows that were read, not by sender, which is why the
  // message stored in between is left alone.
  QList<int> recnos;
  for (const auto& m : lidas) recnos << m.Recno;
  ASSERT_TRUE(ArquivaMensagensLidas(rede, recnos, em(10)));

  EXPECT_EQ(linhas("select usuarioorigem,assunto,datahorarecebido is null from conversa order by recno"),
            QStringList({"CAIO|de outro|1", "BIA|chegou durante|1"}));
  // Both rows carry the moment of the pass, em(10), and not their sending times.
  EXPECT_EQ(linhas("select assunto,datahorarecebido from conversahst order by recno"),
            QStringList({"segunda|2026-12-17 10:00:10", "primeira|2026-12-17 10:00:10"}));
  const auto proxima = MensagensNaoLidas(rede, "Ana", "Bia");
  ASSERT_EQ(proxima.size(), 1);
  EXPECT_EQ(proxima[0].Assunto, "chegou durante");
}

TEST_F(QuastroTest, FalhaEntreCopiaEApagarDeixaAMensagemUmaVezSoNaoLida) {
  auto* rede = p_.rede();
  ASSERT_TRUE(GravaMensagemQuastro(rede, "BIA", "ANA", "uma vez", em(0)));
  const auto lidas = MensagensNaoLidas(rede, "ANA", "BIA");
  ASSERT_EQ(lidas.size(), 1);
  // The hook sees each statement and answers with an error code, 0 letting it run. Only the delete
  // fails, so the copy already made has to be rolled back with it, or the message would exist
  // twice.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("delete from conversa") ? 2013 : 0; });
  EXPECT_FALSE(ArquivaMensagensLidas(rede, {lidas[0].Recno}, em(5)));
  // Cleared before the retry, which would fail as well. The check above is an EXPECT so that a
  // failure there still reaches this line.
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from conversahst"), "0");
  EXPECT_EQ(linhas("select assunto,datahorarecebido is null from conversa"), QStringList({"uma vez|1"}));
  // The next pass moves it once.
  ASSERT_TRUE(ArquivaMensagensLidas(rede, {lidas[0].Recno}, em(6)));
  EXPECT_EQ(valor("select count(*) from conversa"), "0");
  EXPECT_EQ(linhas("select assunto from conversahst"), QStringList({"uma vez"}));
}

TEST_F(QuastroTest, TextoComAspasEQuebrasChegaComoDigitadoEADistribuicaoGravaParaCadaUm) {
  auto* rede = p_.rede();
  // Quotes, a line break, an SQL comment and a backslash would each break or change a statement
  // built by joining text; the comparison below is with the exact string.
  const QString texto = QStringLiteral("O'Brien disse \"ok\";\r\n-- drop table conversa; \\ fim ção");
  ASSERT_TRUE(DistribuiMensagemQuastro(rede, "ANA", {"Bia", "D'Ávila", "Caio"}, texto, em(0)));
  EXPECT_EQ(valor("select count(distinct usuariodestino) from conversa where usuarioorigem='ANA'"), "3");
  const auto m = MensagensNaoLidas(rede, "D'Ávila", "ANA");
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0].Assunto, texto);
}

TEST_F(QuastroTest, ParceirosAutomaticosEOcultos) {
  // Automatic and hidden are separate rules: "XCalimoBot" is automatic but still listed, and
  // "QUASTROS" is neither, since that name must match whole.
  struct Caso {
    const char* nome;
    bool automatico;
    bool oculto;
  };
  for (const Caso& c : {Caso{"CALIMO", true, true}, Caso{"calimo7", true, true}, Caso{"XCalimoBot", true, false},
                        Caso{"Quastro", true, false}, Caso{"QUASTROS", false, false}, Caso{"Ana", false, false}}) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ParceiroAutomatico(c.nome), c.automatico);
    EXPECT_EQ(UsuarioOcultoQuastro(c.nome), c.oculto);
  }
  EXPECT_EQ(CabecalhoMensagemQuastro("JOSE DA SILVA", em(0)), " Jose da Silva [ Escreve em 17/12/2026 10:00:00 ]");
  // Case and the apostrophe are ignored, but the names must match whole: "Ana" inside "Mariana" is
  // no match.
  EXPECT_TRUE(MesmoParceiroQuastro("D'Ávila", "dávila"));
  EXPECT_FALSE(MesmoParceiroQuastro("Ana", "Mariana"));
}

TEST_F(QuastroTest, PresencaListasEFotos) {
  // 61 s ago goes off line, 60 s ago stays; never-seen users are off line.
  p_.executa("insert into usuario (usuario,dataatividade,IdFoto22) values "
             "('ANA','2026-12-17 10:00:00',6),('BIA','2026-12-17 09:59:00',7),('CAIO','2026-12-17 09:58:59',8),"
             "('CALIMO1','2026-12-17 10:00:00',9),('DUDA','2026-12-17 09:59:30',10),('ZECA',null,11),('EVA',null,12)");
  ApagaPresencaVencida(p_.rede(), agora_);
  EXPECT_EQ(linhas("select usuario from usuario where dataatividade is null order by usuario"),
            QStringList({"CAIO", "EVA", "ZECA"}));

  QStringList lista;
  for (const auto& u : ListaUsuariosQuastro(p_.rede(), "ana"))
    lista << QStringLiteral("%1:%2").arg(u.Nome).arg(u.Foto);
  // The asking user is left out. On-line users come first, latest activity first (10:00:00,
  // 09:59:30, 09:59:00), then the off-line ones by name, all with picture 2 whatever their own
  // IdFoto22.
  EXPECT_EQ(lista, QStringList({"Calimo1:9", "Duda:10", "Bia:7", "Caio:2", "Eva:2", "Zeca:2"}));

  const auto d = ListasDistribuicao(p_.rede(), "ANA");
  // Same order, but the hidden Calimo1 is dropped.
  EXPECT_EQ(d.OnLine, QStringList({"Duda", "Bia"}));
  EXPECT_EQ(d.OffLine, QStringList({"Caio", "Eva", "Zeca"}));

  // The size decides before the sex: 32 by 32 gives -1, and an empty size gives the picture for
  // others even for "F".
  EXPECT_EQ(FotoPadraoQuastro(QSize(32, 32), "F"), -1);
  EXPECT_EQ(FotoPadraoQuastro(QSize(48, 48), "M"), FotoQuastroHomem);
  EXPECT_EQ(FotoPadraoQuastro(QSize(), "F"), FotoQuastroOutros);
  EXPECT_EQ(FotoPadraoQuastro(QSize(), ""), FotoQuastroOutros);
}

TEST_F(QuastroTest, RemetenteNaoLidoSoDoQueAindaNaoFoiLido) {
  EXPECT_EQ(RemetenteNaoLido(p_.rede(), "ANA"), "");
  ASSERT_TRUE(GravaMensagemQuastro(p_.rede(), "BIA", "Ana", "oi", em(0)));
  // The sender comes back as stored, not capitalised as in the user list.
  EXPECT_EQ(RemetenteNaoLido(p_.rede(), "ANA"), "BIA");
  const auto m = MensagensNaoLidas(p_.rede(), "ANA", "BIA");
  ASSERT_TRUE(ArquivaMensagensLidas(p_.rede(), {m[0].Recno}, em(1)));
  EXPECT_EQ(RemetenteNaoLido(p_.rede(), "ANA"), "");
}

}  // namespace
