// The organizer's progress grid: the entries of an activity in the chosen order,
// the seen stamp written only once and only by the entry's owner, the colours of
// the cells and what a double click does.
#include <gtest/gtest.h>

#include "organizer/OrganizadorAlerta.h"
#include "organizer/OrganizadorArvore.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Tests the organizer's progress grid and its alert panel. The grid tests read and stamp entries
// in the database, then check cell colours and double clicks against tables of cases. The alert
// tests follow an alert from the date the panel proposes, through the check of what was typed, to
// its storing while a second station changes the deadline. Fixed times come from this helper,
// where an empty text gives an invalid QDateTime, used for a field not filled yet.
QDateTime m(const char* t) { return QDateTime::fromString(QLatin1String(t), QStringLiteral("yyyy-MM-dd HH:mm")); }

TEST(OrganizadorGrade, EntradasNaOrdemEVistoSoDoDono) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from andamat");
  p.executa("insert into andamat (recno,numero,atendente,inicio,lido,andamento) values "
            "(1,'AT-1','CHEFE','2026-01-01 08:00','2026-01-01 08:00','<- Criador -> '),"
            "(2,'AT-1','ANA','2026-01-01 08:00',null,'<- Responsável Atenção -> '),"
            "(3,'AT-1','D''AVILA','2026-01-01 07:00',null,null),(4,'AT-2','ANA','2026-01-01 08:00',null,'')");
  auto e = EntradasDaAtividade(p.rede(), "andamat", "AT-1", "LIDO");
  ASSERT_EQ(e.size(), 3);
  EXPECT_EQ(e[2].Atendente, "CHEFE");  // unseen first
  e = EntradasDaAtividade(p.rede(), "andamat", "AT-1", "INICIO");
  EXPECT_EQ(e[0].Atendente, "D'AVILA");
  // An order that is no column of the grid falls back to the seen column.
  EXPECT_EQ(EntradasDaAtividade(p.rede(), "andamat", "AT-1", "lido; drop table andamat").size(), 3);

  // ANA and CHEFE both start at 08:00, so the order by INICIO leaves their places open and her
  // entry is looked for in both.
  const EntradaAndamento ana = e[1].Atendente == "ANA" ? e[1] : e[2];
  EXPECT_FALSE(MarcaEntradaVista(p.rede(), "andamat", ana, "CHEFE"));
  EXPECT_TRUE(MarcaEntradaVista(p.rede(), "andamat", ana, "ana"));
  // ana is a copy read before the stamp and its Lido is still empty, so this refusal has to come
  // from the stored row.
  EXPECT_FALSE(MarcaEntradaVista(p.rede(), "andamat", ana, "ANA"));  // written once
  const QString texto = p.valor("select andamento from andamat where recno=2");
  // The old text stays whole and the stamp follows on its own line after a CRLF, with the name as
  // passed in the call. The time varies, so only its shape is checked.
  EXPECT_TRUE(texto.contains(QRegularExpression(
      R"(^<- Responsável Atenção -> \r\n-- Visto --> ana - \d\d/\d\d/\d{4} \d\d:\d\d:\d\d\)$)")))
      << texto.toStdString();
  EXPECT_EQ(p.valor("select lido is not null from andamat where recno=2"), "1");
  // A blank text becomes the stamp; the owner's name is compared without apostrophes.
  const EntradaAndamento davila = e[0];
  EXPECT_TRUE(MarcaEntradaVista(p.rede(), "andamat", davila, "DAVILA"));
  EXPECT_TRUE(p.valor("select andamento from andamat where recno=3").startsWith("-- Visto --> DAVILA - "));
  // Row 1 was seen from the start and rows 2 and 3 are stamped now. The null left is ANA's row 4
  // of AT-2, which a stamp going by owner alone would have filled.
  EXPECT_EQ(p.valor("select count(*) from andamat where lido is null"), "1");
}

TEST(OrganizadorGrade, CoresDasCelulas) {
  // ANA is the user, CHEFE the creator and BIA the responsible. RUI, in the fourth place, gets the
  // same navy name cell as ANA, where ZE is coloured by the state of his entry.
  const QuemDaGrade q{"ANA", "CHEFE", "BIA", "RUI"};
  const auto entrada = [](const char* quem, const char* lido, const char* fim) {
    EntradaAndamento e;
    e.Atendente = quem;
    e.Inicio = m("2026-01-01 08:00");
    e.Lido = m(lido);
    e.Fim = m(fim);
    return e;
  };
  using C = ColunaAndamento;
  constexpr unsigned branco = 0xFFFFFF, preto = 0, vermelho = 0xFF0000, verde = 0x008000, amarelo = 0xFFFF00,
                     grena = 0x800000, marinho = 0x000080, laranja = 0xFF8000;
  // ZE's name cell shows the states in turn: unseen is maroon, seen without an end is orange,
  // ended is green. Selection comes before these but keeps the icon: BIA unseen goes from white on
  // maroon to black on yellow, still with IconeCelula::Responsavel.
  struct Caso {
    EntradaAndamento e;
    ColunaAndamento coluna;
    bool selecionada;
    CorCelula cor;
  } casos[] = {
      {entrada("RUI", "2026-01-01 09:00", ""), C::Inicio, false, {branco, preto}},
      {entrada("RUI", "", ""), C::Inicio, false, {branco, vermelho}},
      {entrada("RUI", "2026-01-01 09:00", "2026-01-02 09:00"), C::Lido, false, {branco, verde}},
      {entrada("RUI", "", ""), C::Lido, true, {amarelo, preto}},
      {entrada("ana", "", ""), C::Prazo, false, {amarelo, preto}},
      {entrada("CHEFE", "2026-01-01 09:00", "2026-01-01 09:00"), C::Responsavel, false,
       {branco, preto, IconeCelula::Criador}},
      {entrada("CHEFE", "", ""), C::Responsavel, true, {amarelo, preto, IconeCelula::Criador}},
      {entrada("BIA", "", ""), C::Responsavel, false, {grena, branco, IconeCelula::Responsavel}},
      {entrada("BIA", "", ""), C::Responsavel, true, {amarelo, preto, IconeCelula::Responsavel}},
      {entrada("ZE", "", ""), C::Responsavel, false, {grena, branco}},
      {entrada("ZE", "2026-01-01 09:00", "2026-01-02 09:00"), C::Responsavel, false, {verde, branco}},
      {entrada("ZE", "2026-01-01 09:00", ""), C::Responsavel, false, {laranja, branco}},
      {entrada("RUI", "2026-01-01 09:00", "2026-01-02 09:00"), C::Responsavel, false, {marinho, branco}},
      {entrada("ANA", "", ""), C::Responsavel, false, {marinho, branco}},
      {entrada("ZE", "", ""), C::Responsavel, true, {amarelo, preto}},
  };
  for (const Caso& k : casos) {
    const CorCelula c = CorDaCelulaAndamento(k.e, k.coluna, k.selecionada, q);
    EXPECT_EQ(c, k.cor) << k.e.Atendente.toStdString() << " " << int(k.coluna) << " " << std::hex << c.Fundo << " "
                        << c.Fonte;
  }
}

TEST(OrganizadorGrade, DuploClique) {
  const QuemDaGrade q{"ANA", "CHEFE", "BIA", ""};
  const auto entrada = [](const char* quem, const char* ciente) {
    EntradaAndamento e;
    e.Atendente = quem;
    e.Inicio = m("2026-01-01 08:00");
    e.Lido = m("2026-01-01 09:00");
    e.Ciente = m(ciente);
    return e;
  };
  EntradaAndamento criacao;
  criacao.Atendente = "CHEFE";
  // The creator's entry is concluded at the instant it starts, so its four times are equal.
  // Responsavel, which offers a new deadline on the other entries, is refused here just as Fim is.
  criacao.Inicio = criacao.Lido = criacao.Ciente = criacao.Fim = m("2026-01-01 08:00");
  using C = ColunaAndamento;
  using A = AcaoDuploClique;
  // In the Fim column the missing Ciente is checked before the owner: BIA's entry without one
  // gives RecusaSemCiente, as ANA's does. Once it is filled, ANA's own entry goes on to Conclusao
  // and BIA's opens Comentarios.
  struct Caso {
    EntradaAndamento e;
    ColunaAndamento coluna;
    AcaoDuploClique acao;
  } casos[] = {
      {criacao, C::Responsavel, A::RecusaCriacao},
      {criacao, C::Fim, A::RecusaCriacao},
      {entrada("ANA", ""), C::Responsavel, A::NovoPrazo},
      {entrada("BIA", ""), C::Prazo, A::NovoPrazo},
      {entrada("BIA", ""), C::Alerta, A::Comentarios},
      {entrada("ANA", ""), C::Alerta, A::Alerta},
      {entrada("BIA", ""), C::Ciente, A::Comentarios},
      {entrada("ANA", ""), C::Ciente, A::PrimeiroAlerta},
      {entrada("ANA", "2026-01-01 10:00"), C::Ciente, A::Nenhuma},
      {entrada("ANA", ""), C::Fim, A::RecusaSemCiente},
      {entrada("BIA", ""), C::Fim, A::RecusaSemCiente},
      {entrada("ANA", "2026-01-01 10:00"), C::Fim, A::Conclusao},
      {entrada("BIA", "2026-01-01 10:00"), C::Fim, A::Comentarios},
      {entrada("ANA", ""), C::Inicio, A::Nenhuma},
      {entrada("ANA", ""), C::Tempo, A::Nenhuma},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(AcaoDoDuploClique(k.e, k.coluna, q), k.acao) << k.e.Atendente.toStdString() << " " << int(k.coluna);
}

TEST(OrganizadorAlerta, PropostaEChecagens) {
  // A fixed now makes the fallback of three days known: 17/12/2026 10:30 gives 20/12/2026 10:30.
  const QDateTime agora = m("2026-12-17 10:30");
  // A deadline of a day alone is proposed one minute into that day. For a first alert the date in
  // atual wins over a deadline still ahead. A past deadline drops both, sets Vencido and falls
  // back to three days from now; no deadline gives that same date without Vencido.
  struct Proposta {
    bool primeiro;
    const char* prazo;
    const char* atual;
    const char* titulo;
    const char* data;
    bool vencido;
  } propostas[] = {
      {false, "2026-12-20 00:00", "", "Definição do Alerta", "20/12/2026 00:01", false},
      {false, "2026-12-16 18:00", "", "Definição do Alerta", "20/12/2026 10:30", true},
      {false, "", "", "Definição do Alerta", "20/12/2026 10:30", false},
      {true, "2026-12-20 08:00", "18/12/2026 09:00", "Data Hora do Primeiro Alerta", "18/12/2026 09:00", false},
      {true, "2026-12-16 08:00", "18/12/2026 09:00", "Data Hora do Primeiro Alerta", "20/12/2026 10:30", true},
      {true, "", "", "Data Hora do Primeiro Alerta", "20/12/2026 10:30", false},
  };
  for (const Proposta& k : propostas) {
    const PainelAlerta p = AbrePainelAlerta(k.primeiro, m(k.prazo), k.atual, agora);
    EXPECT_EQ(p.Titulo, k.titulo);
    EXPECT_EQ(p.Data, k.data) << k.prazo;
    EXPECT_EQ(p.Vencido, k.vencido) << k.prazo;
  }
  // The limit is inclusive: with a deadline of 18/12/2026 08:00 that minute is stored and 08:01
  // refused. A past deadline on the entry also keeps the activity's from counting, so 25/12 passes
  // although the activity ends on 18/12.
  struct Checagem {
    const char* alerta;
    const char* prazoEntrada;
    const char* prazoAtividade;
    const char* fim;  // the end of the refusal, "" when stored
  } checagens[] = {
      {"  /  /       :  ", "", "", "não pode ficar em branco !!!"},
      {"17/12/2026 10:29", "", "", "não pode ser menor que a data hora atual !!!"},
      {"17/12/2026 10:30", "", "", ""},
      {"20/12/2026 08:01", "2026-12-20 08:00", "", "maior que o prazo do andamento !!!"},
      {"20/12/2026 07:59", "2026-12-20 08:00", "", ""},
      {"25/12/2026 08:00", "2026-12-16 08:00", "2026-12-18 08:00", ""},  // a past deadline bounds nothing
      {"18/12/2026 08:01", "", "2026-12-18 08:00", "maior que o prazo para solução da atividade !!!"},
      {"18/12/2026 08:00", "", "2026-12-18 08:00", ""},
      // A deadline of a day alone bounds the alert at 00:01, as the panel proposes it.
      {"20/12/2026 00:01", "2026-12-20 00:00", "", ""},
      {"20/12/2026 00:02", "2026-12-20 00:00", "", "maior que o prazo do andamento !!!"},
      {"20/12/2026 00:01", "", "2026-12-20 00:00", ""},
      {"20/12/2026 00:02", "", "2026-12-20 00:00", "maior que o prazo para solução da atividade !!!"},
  };
  for (const Checagem& k : checagens) {
    // The typed alert has no seconds, so 10:30 must still pass when the clock reads 10:30:20.
    const QString r = RecusaAlerta("ANA", k.alerta, m(k.prazoEntrada), m(k.prazoAtividade), agora.addSecs(20));
    if (*k.fim) EXPECT_TRUE(r.startsWith("ANA data hora do alerta") && r.endsWith(QString::fromUtf8(k.fim))) << r.toStdString();
    else EXPECT_EQ(r, "") << k.alerta;
  }
}

// ANA stores an alert five days ahead, checked at her window against the
// deadlines it read (none on her entry, the activity's ten days ahead), while
// workstation 12 gives the entry or the activity a deadline two days ahead, or
// archives the entry, committing once a0's posting waits for the activity's row:
// she is refused by the deadline in force now and nothing is written, where the
// alert went past the new deadline. A deadline moved further on still lets it.
TEST(OrganizadorAlerta, PrazoMudadoEmOutraEstacaoAntesDoSiga) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    QStringList outra;
    const char* recusa;
  };
  const Caso casos[] = {
      {"prazo da entrada", {"update andamat set prazo=now() + interval 2 day where recno=5"},
       "ANA data hora do alerta do andamento não pode ser maior que o prazo do andamento !!!"},
      {"prazo da atividade", {"update atendcli set prazoconclusao=now() + interval 2 day"},
       "ANA data hora do alerta não pode ser maior que o prazo para solução da atividade !!!"},
      {"arquivada", {"delete from andamat where recno=5"},
       "ANA, o acompanhamento de [ANA] foi arquivado ou excluído em outra estação: o alerta não foi gravado !!!"},
      {"prazo adiado", {"update andamat set prazo=now() + interval 8 day where recno=5"}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The other station's change is committed, so each case rebuilds both rows. The entry starts
    // without a deadline, which leaves the activity's ten days as its bound.
    p.executa("delete from atendcli");
    p.executa("delete from andamat");
    p.executa("insert into atendcli (numero,responsavel,prazoconclusao) values ('AT-1','ANA',now() + interval 10 day)");
    p.executa("insert into andamat (recno,numero,atendente,inicio) values (5,'AT-1','ANA',now())");
    const QString alerta = p.valor("select date_format(now() + interval 5 day,'%d/%m/%Y %H:%i')");
    // This mark is neither a refusal nor the empty text of success, so a posting that never ran
    // fails the comparison in every case.
    QString recusa = "-";
    // Until B commits, a plain read by A would still find the old deadline and let the alert
    // through. The refusals show that the deadline is read after the wait.
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.outra, "for update", [&] {
      recusa = GravaAlerta(e.A.Rede.get(), "AT-1", 5, "ANA", "ANA", alerta);
    }));
    EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    // The accepted case fills alerta and ciente together, even though the entry had no ciente
    // before.
    EXPECT_EQ(p.valor("select count(*) from andamat where alerta is not null and ciente is not null"),
              *c.recusa ? "0" : "1");
  }
  // An entry of the archived view has its recno in the history: the open entry
  // of another activity that happens to hold the same recno takes nothing.
  p.executa("update andamat set alerta=null,ciente=null");
  // The last case left entry 5 in AT-1 with a deadline eight days ahead, so one day ahead is in
  // range and the date cannot be what refuses it.
  EXPECT_FALSE(GravaAlerta(p.rede(), "AT-9", 5, "ANA", "ANA", p.valor("select date_format(now() + interval 1 day,"
                                                                       "'%d/%m/%Y %H:%i')"))
                   .isEmpty());
  EXPECT_EQ(p.valor("select count(*) from andamat where alerta is not null or ciente is not null"), "0");
}

}  // namespace
