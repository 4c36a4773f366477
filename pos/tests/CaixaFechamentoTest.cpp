// The till closings: the operator's count of a period per group, the closing
// screen in the operator's and the supervisor's modes, and the mother till.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <thread>

#include "app/core/FrmVariaveis_Recibos.h"
#include "customers/tests/FigurasFiltroTeste.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/ApurarRegras.h"
#include "pos/CxGeralFechaCaixaMaeRegras.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"
#include "pos/CxGeralFechaCaixaSupervisorRegras.h"
#include "pos/gui/CxGeralFechaCaixaOperador.h"
#include "pos/gui/CxGeralFechaCaixaSupervisor.h"
#include "pos/tests/ControleCaixaTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class FechamentoTest : public ControleCaixaTeste {
protected:
  // The period of the examples: opening, two cash sales, a card sale and a
  // withdrawal in cash.
  // Ana's open closing of the morning with its cash form, counted as
  // ValorOperadora (an SQL value).
  void fechamentoDeAnaComForma(const QString& ValorOperadora = "null") const {
    p.executa(
        "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,saldosistema) values "
        "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00',100)");
    p.executa(
        "insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,valorsistema,"
        "valoroperadora) values ('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','DINHEIRO',100," +
        ValorOperadora + ")");
  }
  void periodoSimples() const {
    movs({{"08:00:00", " CAIXA INICIAL", 100},
          {"09:00:00", "DINHEIRO", 50, "Zé", "VN-00000001/a0-F01"},
          {"10:00:00", "DINHEIRO", 30, "Zé", "VN-00000002/a0-F01"},
          {"11:00:00", "CARTAO", 80, "Zé", "VN-00000003/a0-F01"},
          {"12:00:00", "( - ) LANCHE", -40, "DINHEIRO"}});
  }
  static PeriodoFechamento periodo(const QString& inicio = "08:00", const QString& fim = "17:59") {
    return {"14/12/2026", "a0", "Ana", "14/12/2026 " + inicio, "14/12/2026 " + fim};
  }
  QStringList grupos() const {
    return linhas(
        "select formapagamento,concat(cast(valorsistema as double)),qtdesistema,"
        "coalesce(concat(cast(valoroperadora as double)),'-'),coalesce(concat(cast(valordiferenca as double)),'-'),"
        "date_format(datahora,'%H:%i:%s') from apuradodet order by formapagamento");
  }
  // The rows a list of the closing screen shows.
  static int linhasDaLista(const ConsultaFechamento& Lista) {
    TZQuery q(&KvDb->Rede);
    AbreConsultaParametros(&q, &KvDb->Rede, Lista.Sql, Lista.Parametros);
    return q.RecordCount();
  }
  QStringList periodos() const {
    return linhas(
        "select empresa,numerocaixa,operador,data,date_format(inicioturno,'%H:%i:%s'),"
        "date_format(fimturno,'%H:%i:%s'),coalesce(date_format(abertura,'%H:%i:%s'),'-'),"
        "concat(cast(saldosistema as double)),coalesce(concat(cast(apuradovalor as double)),'-'),"
        "coalesce(fechamento,'-') from apurado order by recno");
  }
};

TEST_F(FechamentoTest, ResumoPorFormaDeDinheiro) {
  periodoSimples();
  ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo(), true), ResultadoFechamento::Feito);
  EXPECT_EQ(grupos(), (QStringList{"Cartao|80|1|-|-|08:00:00", "Dinheiro|140|4|-|-|08:00:00"}));
  EXPECT_EQ(periodos(), QStringList{"LOJA|a0|Ana|2026-12-14|08:00:00|17:59:59|08:00:00|220|-|-"});
}

// A start and an end picked from the calendar, the day with its hours left
// blank as the edits hold it, take that whole day (up to the moment of the
// count): the closing was told to have no movements.
TEST_F(FechamentoTest, DiaSemHorasEODiaInteiro) {
  periodoSimples();
  ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), {"14/12/2026", "a0", "Ana", "14/12/2026   :  ", "14/12/2026   :  "},
                            true),
            ResultadoFechamento::Feito);
  EXPECT_EQ(grupos(), (QStringList{"Cartao|80|1|-|-|00:00:00", "Dinheiro|140|4|-|-|00:00:00"}));
  EXPECT_EQ(periodos(), QStringList{"LOJA|a0|Ana|2026-12-14|00:00:00|18:00:00|08:00:00|220|-|-"});
}

TEST_F(FechamentoTest, DetalhadoPorFormaDePagamento) {
  periodoSimples();
  movs({{"13:00:00", "( - ) SANGRIA COFRE", -25, "SANGRIA"}, {"13:30:00", "( + ) TROCO", 5, "DINHEIRO"}});
  int posicoes = 0, maximo = 0;
  ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo(), false,
                            [&](int p, int m) {
                              posicoes = p;
                              maximo = m;
                            }),
            ResultadoFechamento::Feito);
  EXPECT_EQ(posicoes, 7);
  EXPECT_EQ(maximo, 7);
  EXPECT_EQ(grupos(), (QStringList{"( - ) RETIRADAS|-40|1|-|-|08:00:00", "( - ) SANGRIA|-25|1|-|-|08:00:00",
                                   "( + ) ENTRADAS|5|1|-|-|08:00:00", "CAIXA INICIAL|100|1|-|-|08:00:00",
                                   "CARTAO|80|1|-|-|08:00:00", "DINHEIRO|80|2|-|-|08:00:00"}));
  EXPECT_EQ(periodos(), QStringList{"LOJA|a0|Ana|2026-12-14|08:00:00|17:59:59|08:00:00|200|25|-"});
}

TEST_F(FechamentoTest, UltimoMinutoExclusoesERecontagem) {
  movs({{"09:00:00", "DINHEIRO", 10},
        {"17:59:40", "DINHEIRO", 1},  // the end minute counts whole
        {"18:00:00", "DINHEIRO", 1000},
        {"10:00:00", "( - ) Troco", -3, "DINHEIRO"},  // the change handed back counts
        {"10:00:00", "( # ) Troca de Mercadoria", 7, "DINHEIRO"},
        {"10:00:00", "DINHEIRO", 300, "", "CV -VN-00000009/a0"},
        {"10:00:00", "DINHEIRO", 400, "", "VN-00000009/a0 CV(1)"},
        {"10:00:00", "DINHEIRO", 500, "", "", "Bia"},
        {"10:00:00", "DINHEIRO", 600, "", "", "Ana", "a1"}});
  ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo("08:00", "17:59"), true), ResultadoFechamento::Feito);
  EXPECT_EQ(grupos(), QStringList{"Dinheiro|8|3|-|-|08:00:00"});
  EXPECT_EQ(periodos(), QStringList{"LOJA|a0|Ana|2026-12-14|08:00:00|17:59:59|-|8|-|-"});
  // Counted again while open: the period and its groups, counted values
  // included, are built anew.
  p.executa("update apuradodet set valoroperadora=8,qtdeoperadora=3");
  mov({"12:00:00", "CHEQUE", 20});
  ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo("08:00", "17:59"), true), ResultadoFechamento::Feito);
  EXPECT_EQ(grupos(), (QStringList{"Cheque|20|1|-|-|08:00:00", "Dinheiro|8|3|-|-|08:00:00"}));
  EXPECT_EQ(valor("select count(*) from apurado"), "1");
  // Counted values of a row the discard did not reach stay, the system side is recounted.
  p.executa("update apuradodet set valoroperadora=10,qtdeoperadora=1 where formapagamento='Dinheiro'");
  p.executa("update apurado set inicioturno='2026-12-14 07:00:00'");
  ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo("08:00", "17:59"), true), ResultadoFechamento::Feito);
  EXPECT_EQ(grupos(), (QStringList{"Cheque|20|1|-|-|08:00:00", "Dinheiro|8|3|10|-2|08:00:00"}));
  // Closed: an overlapping period is refused and nothing changes.
  p.executa("delete from apurado");
  ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo("08:00", "17:59"), false), ResultadoFechamento::Feito);
  p.executa("update apurado set fechamento='2026-12-14 18:00:00'");
  const QStringList antes = grupos();
  EXPECT_EQ(MontaFechamento(SessaoDoPrograma(), periodo("17:00", "19:00"), false), ResultadoFechamento::PeriodoFechado);
  EXPECT_EQ(grupos(), antes);
  // No movements: told, nothing written.
  EXPECT_EQ(MontaFechamento(SessaoDoPrograma(), periodo("19:00", "20:00"), false), ResultadoFechamento::SemMovimentos);
  EXPECT_EQ(valor("select count(*) from apurado"), "1");
  EXPECT_EQ(TextoPeriodoFechado("Ana"), "Ana, existe um período nessa faixa que já foi lançada verifique !!!");
  EXPECT_EQ(TextoSemMovimentos("Ana"), "Ana, não existem lançamentos para as especificações definidas verifique !!!");
}

TEST_F(FechamentoTest, PeriodoSugerido) {
  // Without the option: today from 00:00 to now.
  const PeriodoFechamento semOpcao =
      PeriodoSugerido(&KvDb->Rede, "14/12/2026", "a0", "Ana", "14/12/2026 18:00:00", false);
  EXPECT_EQ(semOpcao.Inicio, "14/12/2026 00:00");
  EXPECT_EQ(semOpcao.Fim, "14/12/2026 18:00");
  // Without a closed period: the movements not in a closed one, of any date.
  movs({{"2026-12-13 09:00:00", "DINHEIRO", 1},
        {"2026-12-13 17:00:00", "DINHEIRO", 1},
        {"2026-12-14 08:30:00", "DINHEIRO", 1},
        {"2026-12-14 12:00:40", "DINHEIRO", 1},
        {"2026-12-14 15:10:00", "DINHEIRO", 1},
        {"2026-12-14 16:00:00", "DINHEIRO", 1, "", "CV(2)"}});
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento) values "
      "('LOJA','a0','Ana','2026-12-13','2026-12-13 08:00:00','2026-12-13 17:00:00','2026-12-13 17:05:00')");
  PeriodoFechamento s = PeriodoSugerido(&KvDb->Rede, "14/12/2026", "a0", "Ana", "14/12/2026 18:00:00", true);
  EXPECT_EQ(s.Inicio, "14/12/2026 08:30");
  EXPECT_EQ(s.Fim, "14/12/2026 15:10");
  // After a closed period of the date: after its end, the whole last minute
  // the count reached.
  ASSERT_EQ(
      MontaFechamento(SessaoDoPrograma(), {"14/12/2026", "a0", "Ana", "14/12/2026 08:00", "14/12/2026 12:00"}, true),
      ResultadoFechamento::Feito);
  p.executa("update apurado set fechamento='2026-12-14 12:01:00' where data='2026-12-14'");
  s = PeriodoSugerido(&KvDb->Rede, "14/12/2026", "a0", "Ana", "14/12/2026 18:00:00", true);
  EXPECT_EQ(s.Inicio, "14/12/2026 15:10");
  EXPECT_EQ(s.Fim, "14/12/2026 15:10");
  // The suggestion is accepted by the overlap check.
  EXPECT_EQ(MontaFechamento(SessaoDoPrograma(), s, true), ResultadoFechamento::Feito);
}

// Each movement falls in exactly one closing, whichever second of a minute it
// was made in: a closing ends at the moment it counts, and the next closing
// starts right after it, in the same minute too. The shop's two tills, "a0"
// and "12", close apart on connections of their own; what the supervisor's
// lists and the mother till read of a stored span is what the closing counted.
TEST_F(FechamentoTest, CadaMovimentoNumSoFechamento) {
  DuasEstacoes e(p.amb);
  const auto relogio = [](const EstacaoTeste& est, const QString& hora) {
    est.executa("set timestamp=unix_timestamp('2026-12-14 " + hora + "')");
  };
  const auto fecha = [&](const EstacaoTeste& est, const QString& hora) {
    relogio(est, hora);
    const PeriodoFechamento s =
        PeriodoSugerido(est.Rede.get(), "14/12/2026", est.Maquina, "Ana", "14/12/2026 " + hora, true);
    return MontaFechamento(sessaoNa(est.Rede.get()), s, false);
  };
  const auto fechaConta = [](const EstacaoTeste& est, const QString& hora) {
    est.executa("update apurado set fechamento='2026-12-14 " + hora + "' where fechamento is null and numerocaixa='" +
                est.Maquina + "'");
  };
  movs({{"17:29:50", "DINHEIRO", 1},
        {"17:30:05", "DINHEIRO", 2},   // before the count, in its minute
        {"17:30:10", "DINHEIRO", 16},  // at the count's own second
        {"17:30:05", "DINHEIRO", 100, "", "", "Ana", "12"}});
  ASSERT_EQ(fecha(e.A, "17:30:10"), ResultadoFechamento::Feito);
  ASSERT_EQ(fecha(e.B, "17:30:10"), ResultadoFechamento::Feito);
  fechaConta(e.A, "17:30:20");
  fechaConta(e.B, "17:30:20");
  movs({{"17:30:30", "DINHEIRO", 4},  // 20 seconds after the closing, in its minute
        {"17:31:00", "DINHEIRO", 8},
        {"17:31:00", "DINHEIRO", 200, "", "", "Ana", "12"}});
  ASSERT_EQ(fecha(e.A, "17:45:00"), ResultadoFechamento::Feito);
  ASSERT_EQ(fecha(e.B, "17:45:00"), ResultadoFechamento::Feito);
  const QString porPeriodo =
      "select numerocaixa,date_format(inicioturno,'%H:%i:%s'),date_format(fimturno,'%H:%i:%s'),"
      "concat(cast(saldosistema as double)) from apurado order by numerocaixa,inicioturno";
  EXPECT_EQ(e.A.linhas(porPeriodo), (QStringList{"12|17:30:00|17:30:10|100", "12|17:31:00|17:31:59|200",
                                                 "a0|17:29:00|17:30:10|19", "a0|17:30:11|17:31:59|12"}));
  // Every movement in one closing of its own till.
  EXPECT_EQ(e.B.linhas("select concat(cast(c.valor as double)),(select count(*) from apurado a where "
                       "a.numerocaixa=c.numerocaixa and a.operador=c.operador and c.DataHoraEmissao>=a.inicioturno "
                       "and c.DataHoraEmissao<=a.fimturno) from caixa c order by c.recno"),
            (QStringList{"1|1", "2|1", "16|1", "100|1", "4|1", "8|1", "200|1"}));
  // A closing typed over a closed span is refused, at the second it shares
  // with it too.
  relogio(e.A, "17:50:00");
  EXPECT_EQ(MontaFechamento(sessaoNa(e.A.Rede.get()),
                            {"14/12/2026", "a0", "Ana", "14/12/2026 17:29", "14/12/2026 17:29"}, false),
            ResultadoFechamento::PeriodoFechado);
  fechaConta(e.A, "17:45:10");
  EXPECT_EQ(MontaFechamento(sessaoNa(e.A.Rede.get()),
                            {"14/12/2026", "a0", "Ana", "14/12/2026 17:30", "14/12/2026 17:50"}, false),
            ResultadoFechamento::PeriodoFechado);
  // The supervisor's lists of a stored span hold what its closing counted.
  TZQuery fechamentos(e.A.Rede.get());
  AbreConsulta(&fechamentos, e.A.Rede.get(),
               "select numerocaixa,date_format(inicioturno,'%Y-%m-%d %H:%i:%s') as ini,date_format(fimturno,"
               "'%Y-%m-%d %H:%i:%s') as fim,saldosistema,(select sum(qtdesistema) from apuradodet d where "
               "d.numerocaixa=apurado.numerocaixa and d.datahora=apurado.inicioturno) as qtde from apurado");
  for (fechamentos.First(); !fechamentos.Eof(); fechamentos.Next()) {
    ContextoFechamento c;
    c.Caixa = fechamentos.FieldByName("numerocaixa")->AsString();
    c.Operador_ = "Ana";
    c.Inicio = fechamentos.FieldByName("ini")->AsString();
    c.Fim = fechamentos.FieldByName("fim")->AsString();
    SCOPED_TRACE(QString(c.Caixa + " " + c.Inicio).toStdString());
    EXPECT_EQ(SaldoPorForma(&KvDb->Rede, c).value(0).second, fechamentos.FieldByName("saldosistema")->AsFloat());
    EXPECT_EQ(linhasDaLista(SqlListaMovimentos(ListaMovimentos::Forma, c, "DINHEIRO")),
              fechamentos.FieldByName("qtde")->AsInteger());
  }
  // The mother till to 17:30 holds the closings that ended in that minute.
  MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 17:30", "14/12/2026 18:00:00");
  EXPECT_EQ(valor("select concat(cast(sum(saldosistema) as double)) from apuradomae where empresa='TOTAL'"), "119");
}

// A sale of till a0 whose posting began at 17:30:05 is still being written at
// another workstation when a0 counts at 17:30:10, and another is written in
// the count's own second after it: the count waits for the first and takes
// it, the next closing takes the second. Every movement is in exactly one
// closing, and each closing's lists hold what it counted.
TEST_F(FechamentoTest, VendaGravadaDuranteOuDepoisDaContagemCaiNumSoFechamento) {
  DuasEstacoes e(p.amb);
  const auto relogio = [](const EstacaoTeste& est, const QString& hora) {
    est.executa("set timestamp=unix_timestamp('2026-12-14 " + hora + "')");
  };
  const auto fecha = [&](const QString& hora) {
    relogio(e.A, hora);
    const PeriodoFechamento s = PeriodoSugerido(e.A.Rede.get(), "14/12/2026", "a0", "Ana", "14/12/2026 " + hora, true);
    return MontaFechamento(sessaoNa(e.A.Rede.get()), s, false);
  };
  const QString venda = "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,"
                        "Valor) values ('LOJA','a0','Ana','2026-12-14','2026-12-14 %1','DINHEIRO',%2)";
  movs({{"17:29:50", "DINHEIRO", 1}, {"17:30:05", "DINHEIRO", 2}});
  // 12 writes its sale while a0 counts; it commits once a0's count has come to
  // the movements (or when the count is over).
  std::atomic<bool> contando{false}, commit{false};
  std::thread outra([&] {
    e.B.executa("start transaction");
    e.B.executa(venda.arg("17:30:05").arg(16));
    while (!contando && !commit) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    e.B.executa("commit");
  });
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (sql.startsWith("update caixa set ApuradoTurno=:ini")) contando = true;
    return 0;
  });
  const ResultadoFechamento primeira = fecha("17:30:10");
  kv::teste::defineFalhaLancamento({});
  commit = true;
  outra.join();
  ASSERT_EQ(primeira, ResultadoFechamento::Feito);
  e.A.executa("update apurado set fechamento='2026-12-14 17:30:20'");
  e.B.executa(venda.arg("17:30:10").arg(32));
  e.B.executa(venda.arg("17:31:00").arg(8));
  ASSERT_EQ(fecha("17:45:00"), ResultadoFechamento::Feito);
  EXPECT_EQ(e.A.linhas("select date_format(inicioturno,'%H:%i:%s'),date_format(fimturno,'%H:%i:%s'),"
                       "concat(cast(saldosistema as double)) from apurado order by inicioturno"),
            (QStringList{"17:29:00|17:30:10|19", "17:31:00|17:31:59|40"}));
  EXPECT_EQ(e.A.valor("select concat(cast(sum(valor) as double)) from caixa"), "59");
  // The supervisor's lists of each closing hold what it counted.
  TZQuery fechamentos(e.A.Rede.get());
  AbreConsulta(&fechamentos, e.A.Rede.get(),
               "select date_format(inicioturno,'%Y-%m-%d %H:%i:%s') as ini,date_format(fimturno,'%Y-%m-%d "
               "%H:%i:%s') as fim,saldosistema from apurado");
  for (fechamentos.First(); !fechamentos.Eof(); fechamentos.Next()) {
    ContextoFechamento c;
    c.Caixa = "a0";
    c.Operador_ = "Ana";
    c.Inicio = fechamentos.FieldByName("ini")->AsString();
    c.Fim = fechamentos.FieldByName("fim")->AsString();
    EXPECT_EQ(SaldoPorForma(&KvDb->Rede, c).value(0).second, fechamentos.FieldByName("saldosistema")->AsFloat())
        << c.Inicio.toStdString();
  }
  ContextoFechamento total;
  total.tipo = ContextoFechamento::Total;
  total.Inicio = "2026-12-14 00:00:00";
  total.Fim = "2026-12-14 23:59:59";
  EXPECT_EQ(SaldoPorForma(&KvDb->Rede, total).value(0).second, 59);
}

// A shop's database from before the marks: when the column comes, each
// closing's movements inside its span take its mark (not a cancelled sale's,
// nor another till's, nor one outside every span); a closing that already
// marks is left as it is.
TEST_F(FechamentoTest, FechamentosDeAntesDasMarcasGanhamAsSuas) {
  p.executa("alter table caixa drop column ApuradoTurno");
  movs({{"09:00:00", "DINHEIRO", 10},
        {"09:30:00", "DINHEIRO", 300, "", "CV -VN-00000009/a0"},
        {"10:00:00", "DINHEIRO", 20, "", "", "Ana", "12"},
        {"12:30:00", "DINHEIRO", 40}});
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento) values "
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00','2026-12-14 12:01:00')");
  p.modulo->CriaCaixa(nullptr, &KvDb->Rede);
  EXPECT_EQ(linhas("select concat(cast(valor as double),'|',coalesce(date_format(ApuradoTurno,'%H:%i'),'-')) from "
                   "caixa order by recno"),
            (QStringList{"10|08:00", "300|-", "20|-", "40|-"}));
  EXPECT_EQ(MarcaMovimentosDeFechamentosSemMarca(&KvDb->Rede), 0);
}

// A form written apart only in case, accents or trailing blanks is one group,
// one row of apuradodet, in both modes.
TEST_F(FechamentoTest, FormasAgrupamComoOBanco) {
  movs({{"09:00:00", "CARTAO", 80, "Zé"}, {"10:00:00", "Cartão ", 20, "Zé"}});
  for (const bool resumido : {true, false}) {
    p.executa("delete from apurado");
    p.executa("delete from apuradodet");
    ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo(), resumido), ResultadoFechamento::Feito);
    EXPECT_EQ(grupos(), QStringList{(resumido ? "Cartao" : "CARTAO") + QStringLiteral("|100|2|-|-|08:00:00")})
        << resumido;
  }
}

TEST_F(FechamentoTest, GruposDeCadaMovimento) {
  const struct {
    QString forma, vendedor, resumo, detalhe;
  } casos[] = {{" CAIXA INICIAL", "", "Dinheiro", "CAIXA INICIAL"},
               {" CAIXA INICIAL", "CHEQUE", "Cheque", "CAIXA INICIAL"},
               {"( + ) TROCO", "DINHEIRO", "Dinheiro", "( + ) ENTRADAS"},
               {"( - ) LANCHE", "PIX", "Pix", "( - ) RETIRADAS"},
               {"( - ) COFRE", "SANGRIA", "Sangria", "( - ) SANGRIA"},
               {"( - ) Troco", "DINHEIRO", "Dinheiro", "DINHEIRO"},
               {"CARTAO VISA", "Zé", "Cartao Visa", "CARTAO VISA"}};
  for (const auto& c : casos) {
    EXPECT_EQ(GrupoFechamento(c.forma, c.vendedor, true), c.resumo) << c.forma.toStdString();
    EXPECT_EQ(GrupoFechamento(c.forma, c.vendedor, false), c.detalhe) << c.forma.toStdString();
  }
}

TEST_F(FechamentoTest, DiferencasETravas) {
  EXPECT_DOUBLE_EQ(DiferencaFechamento(150, 148), 2);
  EXPECT_FALSE(DiferencaAlerta(2));
  EXPECT_DOUBLE_EQ(DiferencaFechamento(150, 146), 4);
  EXPECT_TRUE(DiferencaAlerta(4));
  EXPECT_FALSE(DiferencaAlerta(3));
  EXPECT_FALSE(DiferencaAlerta(-3));
  EXPECT_TRUE(DiferencaAlerta(-3.01));
  EXPECT_DOUBLE_EQ(DiferencaFechamento(-20, 5), -15);
  EXPECT_DOUBLE_EQ(DiferencaForma("( - ) RETIRADAS", -50, 50), 0);
  EXPECT_DOUBLE_EQ(DiferencaForma("DINHEIRO", 80, 70), 10);
  EXPECT_EQ(TravaFechamento("Ana", true, "14/12/2026 18:00:00", ""),
            "Ana este caixa já foi fechado impossível fazer alterações !!!");
  EXPECT_EQ(TravaFechamento("Ana", false, "14/12/2026 18:00:00", ""), "");
  EXPECT_EQ(TravaFechamento("Ana", false, "", "14/12/2026 19:00:00"),
            "Ana este caixa já foi fechado pelo supervisor impossível fazer alterações !!!");
}

TEST_F(FechamentoTest, SaldoPorFormaEListas) {
  movs({{"08:00:00", " CAIXA INICIAL", 100, "DINHEIRO"},
        {"09:00:00", "DINHEIRO", 60, "Zé"},
        {"10:00:00", "( - ) LANCHE", -30, "DINHEIRO"},
        {"10:30:00", "( + ) TROCO", 5, "PIX"},
        {"11:00:00", "CARTAO", 45, "Zé"},
        {"11:00:00", "DINHEIRO", 999, "", "", "Bia"}});
  // Ana's and Bia's closings, each marking what it counted.
  for (const char* operador : {"Ana", "Bia"})
    p.executa(QStringLiteral("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno) values "
                             "('LOJA','a0','%1','2026-12-14','2026-12-14 08:00:00','2026-12-14 17:59:59')")
                  .arg(QString::fromLatin1(operador)));
  EXPECT_EQ(MarcaMovimentosDeFechamentosSemMarca(&KvDb->Rede), 6);
  ContextoFechamento c;
  c.Caixa = "a0";
  c.Operador_ = "Ana";
  c.Inicio = "2026-12-14 08:00:00";
  c.Fim = "2026-12-14 17:59:59";
  const auto saldo = SaldoPorForma(&KvDb->Rede, c);
  QStringList l;
  for (const auto& [forma, valor] : saldo) l << forma + "|" + QString::number(valor);
  EXPECT_EQ(l, (QStringList{"PIX|5", "CARTAO|45", "DINHEIRO|130"}));
  // The company's mother row sees Bia too; "TOTAL" sees every company.
  c.tipo = ContextoFechamento::Mae;
  c.Empresa = "LOJA";
  EXPECT_EQ(SaldoPorForma(&KvDb->Rede, c).back().second, 1129);
  EXPECT_EQ(linhasDaLista(SqlListaMovimentos(ListaMovimentos::Retiradas, c)), 1);
  c.Empresa = "' or '1'='1";
  EXPECT_EQ(linhasDaLista(SqlListaMovimentos(ListaMovimentos::Entradas, c)), 0);
  c.tipo = ContextoFechamento::Total;
  EXPECT_EQ(linhasDaLista(SqlListaMovimentos(ListaMovimentos::Forma, c, "DINHEIRO")), 2);
}

// The closing screen driven as the operator and the supervisor use it.
TEST_F(FechamentoTest, OperadorFechaSupervisorConfere) {
  periodoSimples();
  // The operator's window: the period typed, the count stored, the closing
  // screen opened in the operator's mode.
  kvtest::DireitosDoLogado() << "fechamendocaixausuarioinicio"
                           << "fechamendocaixausuariofim";
  Variaveis->ListaConfigLocal << "fechamentocaixaresumido";
  auto* janela = new TCxFechaCaixaOperador;
  janela->executar();
  EXPECT_EQ(janela->FechamentoOperador->text(), "Ana");
  janela->FechamentoInicio->SetText("14/12/2026 08:00");
  janela->FechamentoFim->SetText("14/12/2026 17:59");
  janela->FechamentoSigaClick(janela->BtSangriaSiga);
  QApplication::processEvents();
  TCxFechaCaixaSupervidor* tela = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TCxFechaCaixaSupervidor*>(w); t && t->isVisible()) tela = t;
  ASSERT_NE(tela, nullptr);
  EXPECT_EQ(tela->ModoAtual(), TCxFechaCaixaSupervidor::Modo::Operador);
  EXPECT_EQ(tela->windowTitle(), " Fechamento de caixa - Ana");
  EXPECT_FALSE(tela->DbgApuradoDet->Columns()[2]->Visible());  // no system values for the operator
  EXPECT_FALSE(tela->PnUtil->isVisibleTo(tela));
  ASSERT_EQ(tela->ApuradoDet.RecordCount(), 2);
  // The counted values: the difference follows each.
  for (tela->ApuradoDet.First(); !tela->ApuradoDet.Eof(); tela->ApuradoDet.Next()) {
    tela->ApuradoDet.Edit();
    tela->ApuradoDet.FieldByName("valoroperadora")
        ->SetAsFloat(tela->ApuradoDet.FieldByName("formapagamento")->AsString() == "Cartao" ? 80 : 135);
    tela->ApuradoDet.Post();
  }
  tela->Apurado.Edit();
  tela->Apurado.FieldByName("saldooperadora")->SetAsFloat(215);
  tela->Apurado.Post();
  EXPECT_EQ(grupos(), (QStringList{"Cartao|80|1|80|0|08:00:00", "Dinheiro|140|4|135|5|08:00:00"}));
  // "NAO" keeps it open; "SIM" closes it.
  p.roteiro.responde("NAO");
  tela->BtFecharClick(tela->BtFechar);
  EXPECT_EQ(valor("select coalesce(fechamento,'-') from apurado"), "-");
  p.roteiro.responde("SIM");
  FixaRelogio("14/12/2026 18:05:00");
  tela->BtFecharClick(tela->BtFechar);
  EXPECT_EQ(linhas("select fechamento,concat(cast(diferencavalor as double)) from apurado"),
            QStringList{"2026-12-14 18:05:00|5"});
  // Closed: it leaves the operator's list of open closings.
  EXPECT_EQ(tela->Apurado.RecordCount(), 0);
  tela->close();

  // The supervisor: every closing not yet supervised, with the system values.
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  EXPECT_EQ(sup.windowTitle(), " Fechamento de Caixa - 1 Itens");
  EXPECT_TRUE(sup.DbgApuradoDet->Columns()[2]->Visible());
  EXPECT_EQ(sup.DbgApuradoDet->Color(), clRed);  // a difference of 5
  sup.ApuradoDet.Locate("formapagamento", "Dinheiro");
  sup.ApuradoDet.Edit();
  sup.ApuradoDet.FieldByName("valoroperadora")->SetAsFloat(140);
  sup.GravarClick(nullptr);
  // A grey field keeps its value and tells why.
  p.roteiro.limpa();
  sup.Apurado.Edit();
  sup.Apurado.FieldByName("operador")->SetText("Bia");
  EXPECT_EQ(sup.Apurado.FieldByName("operador")->AsString(), "Ana");
  EXPECT_EQ(textos().back(), "Ana os Campos em Cinza não podem ser Alterados !!!");
  sup.Apurado.Cancel();
  // Double click on "Fechar (Duplo Click)": supervised.
  FixaRelogio("14/12/2026 19:00:00");
  sup.DbgApurado->SetSelectedIndex(8);
  ASSERT_EQ(sup.DbgApurado->SelectedField()->FieldName().toLower(), "supervisao");
  sup.DbgApuradoDblClick(sup.DbgApurado);
  EXPECT_EQ(linhas("select supervisao,operadorsupervisor from apurado"), QStringList{"2026-12-14 19:00:00|Ana"});
  // Supervised, it leaves the list of closings to check.
  EXPECT_EQ(sup.Apurado.RecordCount(), 0);
}

// The closing's date and start typed by keys into their emptied boxes are read
// as the boxes show them: the day's first place left blank is that day and the
// period is counted, where the closing found no movement; a blank inside the day
// is refused naming its box, nothing counted.
TEST_F(FechamentoTest, PeriodoDigitadoLidoComoMostrado) {
  FixaRelogio("05/12/2026 18:00:00");
  movs({{"2026-12-05 08:00:00", " CAIXA INICIAL", 100}, {"2026-12-05 09:00:00", "DINHEIRO", 50, "Zé", "VN-00000001/a0-F01"}});
  kvtest::DireitosDoLogado() << "fechamendocaixausuarioinicio"
                           << "fechamendocaixausuariofim";
  Variaveis->ListaConfigLocal << "fechamentocaixaresumido";
  const struct {
    int cursorData, cursorInicio;
    const char *mostraData, *mostraInicio, *aviso;
  } casos[] = {{1, 1, "_5/12/2026", "_5/12/2026 08:00", nullptr},
               {0, 1, "5_/12/2026", "_5/12/2026 08:00", "Ana a data está Incorreta, por favor Verifique."},
               {1, 0, "_5/12/2026", "5_/12/2026 08:00", "Ana a data Início está Incorreta, por favor Verifique."}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostraInicio);
    p.executa("delete from apurado");
    p.executa("delete from apuradodet");
    p.roteiro.limpa();
    auto* janela = new TCxFechaCaixaOperador;
    janela->executar();
    QApplication::processEvents();
    digitaDataNoCampo(janela->FechamentoData, c.cursorData, "5|122026");
    digitaDataNoCampo(janela->FechamentoInicio, c.cursorInicio, "5|1220260800");
    janela->FechamentoFim->SetText("05/12/2026 17:59");
    EXPECT_EQ(janela->FechamentoData->displayText(), c.mostraData);
    EXPECT_EQ(janela->FechamentoInicio->displayText(), c.mostraInicio);
    janela->FechamentoSigaClick(janela->BtSangriaSiga);
    QApplication::processEvents();
    if (c.aviso) {
      EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.aviso)});
      EXPECT_EQ(valor("select count(*) from apurado"), "0");
      EXPECT_EQ(QApplication::focusWidget(),
                c.cursorData == 0 ? janela->FechamentoData : janela->FechamentoInicio);
      janela->Close();
    } else {
      EXPECT_EQ(textos(), QStringList{});
      EXPECT_EQ(linhas("select concat(data,'|',inicioturno,'|',cast(saldosistema as double)) from apurado"),
                QStringList{"2026-12-05|2026-12-05 08:00:00|150"});
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TCxFechaCaixaSupervidor*>(w); t && t->isVisible()) t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// "Fechamento" on the full-screen till: the closing window opens in front of
// the till, which still waits, takes the clicks and keys, and Alt+S runs it
// (the keys come through the window system, as from the keyboard).
TEST_F(FechamentoTest, AbertoPeloCaixaFicaNaFrenteEAltSExecuta) {
  periodoSimples();
  Variaveis->ListaConfigLocal << "fechamentocaixaresumido";
  TForm caixa(nullptr, QStringLiteral("Balcao"));
  auto* entrada = new QLineEdit(&caixa);
  (new QVBoxLayout(&caixa))->addWidget(entrada);
  p.roteiro.janela(comoJanela<TForm>([&](TForm* j) {
    entrada->setFocus();
    auto* fechamento = new TCxFechaCaixaOperador;
    fechamento->executar();
    ASSERT_TRUE(kv::AguardaAte([&] { return fechamento->isActiveWindow(); }, 2000));
    EXPECT_EQ(QApplication::activeWindow(), fechamento);
    EXPECT_EQ(fechamento->windowHandle()->transientParent(), j->windowHandle());
    fechamento->FechamentoInicio->SetText("14/12/2026 08:00");
    fechamento->FechamentoFim->SetText("14/12/2026 17:59");
    QPointer<TCxFechaCaixaOperador> vivo(fechamento);
    QTest::keyClick(fechamento->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(entrada->text().isEmpty());  // nothing typed into the till behind it
    EXPECT_TRUE(!vivo || !vivo->isVisible());
    TCxFechaCaixaSupervidor* tela = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TCxFechaCaixaSupervidor*>(w); t && t->isVisible()) tela = t;
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->ModoAtual(), TCxFechaCaixaSupervidor::Modo::Operador);
    ASSERT_TRUE(kv::AguardaAte([&] { return tela->isActiveWindow(); }, 2000));
    EXPECT_EQ(tela->windowHandle()->transientParent(), j->windowHandle());
    tela->close();
    j->SetModalResult(mrOk);
  }));
  EXPECT_EQ(caixa.ShowModal(), mrOk);
  EXPECT_EQ(valor("select count(*) from apurado"), "1");
}

// The operator's mode shows the operator's own open closings whatever list the
// caller opened, whatever column title he clicks and whatever he filters; the
// filter button shows whether a filter is on.
TEST_F(FechamentoTest, ModoOperadorSoMostraOsFechamentosAbertosDoOperador) {
  const FigurasFiltroTeste figuras;
  ASSERT_TRUE(figuras.Pronto());
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento) values "
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00',null),"
      "('LOJA','a1','Bia','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00',null),"
      "('LOJA','a0','Ana','2026-12-13','2026-12-13 08:00:00','2026-12-13 12:00:00','2026-12-13 12:05:00')");
  const auto operadores = [](TZQuery& q) {
    QStringList l;
    for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName("operador")->AsString() + u'/' + q.FieldByName("data")->AsString();
    return l;
  };
  TCxFechaCaixaSupervidor tela;
  AbreConsulta(&tela.Apurado, &KvDb->Rede, SqlNaoSupervisionados());  // a caller's wider list
  tela.EditarCaixaOperador("Ana");
  const QStringList proprio{"Ana/14/12/2026"};
  EXPECT_EQ(operadores(tela.Apurado), proprio);
  EXPECT_EQ(FigurasFiltroTeste::Cor(tela.BtFiltro), QColor(Qt::blue));
  // A click on the "Operador" title sorts the operator's closings, and only his.
  QHeaderView* titulos = tela.DbgApurado->horizontalHeader();
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                    QPoint(titulos->sectionViewportPosition(2) + 4, titulos->height() / 2));
  EXPECT_EQ(tela.DbgApurado->Columns()[2]->Title.Color, clGreen);  // sorted by it
  EXPECT_EQ(operadores(tela.Apurado), proprio);
  // A filter narrows them, never widens them; its clearing gives them back.
  tela.BtFiltroClick(tela.BtFiltro);
  tela.FtOperador->setText("Bia");
  tela.SigaFiltroClick(tela.SigaFiltro);
  EXPECT_TRUE(operadores(tela.Apurado).isEmpty());
  EXPECT_EQ(tela.BtFiltro->toolTip(), "Filtro ativo");
  EXPECT_EQ(FigurasFiltroTeste::Cor(tela.BtFiltro), QColor(Qt::red));
  tela.CancelaFiltroClick(tela.CancelaFiltro);
  EXPECT_EQ(operadores(tela.Apurado), proprio);
  EXPECT_EQ(FigurasFiltroTeste::Cor(tela.BtFiltro), QColor(Qt::blue));
  tela.close();
}

// The closing's count, its closing and the supervisor's check work in the
// session given: the rows written name its company, the refusals its user, the
// balance is read on the connection given, whatever the program holds meanwhile.
TEST_F(FechamentoTest, FechamentoSegueASessao) {
  periodoSimples();
  const SessaoPrograma sessao = SessaoDoPrograma();
  ProgramaAoContrario contrario;
  ASSERT_EQ(MontaFechamento(sessao, periodo(), true), ResultadoFechamento::Feito);
  EXPECT_EQ(linhas("select distinct empresa from apurado"), QStringList{"LOJA"});
  EXPECT_EQ(linhas("select distinct empresa from apuradodet"), QStringList{"LOJA"});
  const QString recno = valor("select recno from apurado");
  ContextoFechamento c;
  c.Caixa = "a0";
  c.Operador_ = "Ana";
  c.Inicio = valor("select date_format(inicioturno,'%Y-%m-%d %H:%i:%s') from apurado");
  EXPECT_EQ(SaldoPorForma(sessao.Rede, c),
            (QList<QPair<QString, double>>{{"DINHEIRO", 40}, {"CARTAO", 80}, {"", 100}}));
  EXPECT_EQ(TravaOperador(sessao.Apelido(), "Bia", "Ana"),
            "Ana este caixa é do operador [Bia], só ele pode alterá-lo ou fechá-lo !!!");
  EXPECT_EQ(FechaFechamento(sessao, recno, "14/12/2026 18:00:00", "Ana"), "");
  EXPECT_EQ(RecusaGravacaoFechamento(sessao, recno, "Ana"),
            "Ana este caixa já foi fechado impossível fazer alterações !!!");
  EXPECT_EQ(SupervisionaFechamento(sessao, recno, "14/12/2026 19:00:00", "Rui"), "");
  EXPECT_EQ(SupervisionaFechamento(sessao, recno, "14/12/2026 19:10:00", "Rui"),
            "Ana este caixa já foi fechado pelo supervisor impossível fazer alterações !!!");
  EXPECT_EQ(MontaFechamento(sessao, periodo(), true), ResultadoFechamento::PeriodoFechado);
  EXPECT_EQ(TextoPeriodoFechado(sessao.Apelido()),
            "Ana, existe um período nessa faixa que já foi lançada verifique !!!");
  EXPECT_EQ(TextoFalhaImpressaoFechamento(sessao.Apelido(), "sem papel"),
            "Ana, não foi possível imprimir o fechamento (sem papel). Verifique a impressora e imprima de novo !!!");
}

// Closing is checked again on the row locked for it: the operator never closes
// another operator's closing nor one closed meanwhile (at another workstation),
// and nobody closes a supervised one; nothing is written then.
TEST_F(FechamentoTest, FechamentoConferidoNaLinhaTravada) {
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento,supervisao) values "
      "('LOJA','a1','Bia','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00',null,null),"
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00','2026-12-14 12:05:00',null),"
      "('LOJA','a0','Ana','2026-12-13','2026-12-13 08:00:00','2026-12-13 12:00:00',null,'2026-12-13 13:00:00')");
  const QString bia = valor("select recno from apurado where operador='Bia'");
  const QString fechado = valor("select recno from apurado where data='2026-12-14' and operador='Ana'");
  const QString supervisionado = valor("select recno from apurado where data='2026-12-13'");
  const QString antes = linhas("select * from apurado order by recno").join(u'\n');
  struct Caso {
    const QString& recno;
    const char* operador;
    const char* recusa;
  } casos[] = {
      {bia, "Ana", "Ana este caixa é do operador [Bia], só ele pode alterá-lo ou fechá-lo !!!"},
      {fechado, "Ana", "Ana este caixa já foi fechado impossível fazer alterações !!!"},
      {supervisionado, "", "Ana este caixa já foi fechado pelo supervisor impossível fazer alterações !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recusa);
    EXPECT_EQ(FechaFechamento(SessaoDoPrograma(), c.recno, "14/12/2026 18:00:00", QString::fromUtf8(c.operador)),
              QString::fromUtf8(c.recusa));
  }
  EXPECT_EQ(linhas("select * from apurado order by recno").join(u'\n'), antes);
  // The operator's own and the supervisor on the operator's behalf close.
  EXPECT_EQ(FechaFechamento(SessaoDoPrograma(), bia, "14/12/2026 18:00:00", "bia"), "");
  EXPECT_EQ(FechaFechamento(SessaoDoPrograma(), fechado, "14/12/2026 18:10:00"), "");
  EXPECT_EQ(linhas("select operador,fechamento from apurado where supervisao is null order by recno"),
            (QStringList{"Bia|2026-12-14 18:00:00", "Ana|2026-12-14 18:10:00"}));
}

// 12 closes Ana's open period (her count stored) while a0 counts the same
// period again: a0's count waits for 12's close and is refused as over a
// closed period; the closed period, its count and its movements' marks stay.
TEST_F(FechamentoTest, PeriodoFechadoNoutraEstacaoDuranteARecontagemFica) {
  periodoSimples();
  ASSERT_EQ(MontaFechamento(SessaoDoPrograma(), periodo(), true), ResultadoFechamento::Feito);
  DuasEstacoes e(p.amb);
  const QString recno = valor("select recno from apurado");
  const QString estado = "select concat_ws('|',recno,fechamento,(select group_concat(concat(formapagamento,'=',"
                         "coalesce(cast(valoroperadora as double),'-')) order by formapagamento) from apuradodet),"
                         "(select group_concat(distinct coalesce(ApuradoTurno,'-')) from caixa)) from apurado";
  ResultadoFechamento r = ResultadoFechamento::Feito;
  const bool esperou = e.B.seguraAteOutraEsperar(
      {"update apuradodet set valoroperadora=valorsistema",
       "update apurado set fechamento='2026-12-14 18:05:00' where recno=" + recno},
      "from apurado where", [&] { r = MontaFechamento(sessaoNa(e.A.Rede.get()), periodo(), true); });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(r, ResultadoFechamento::PeriodoFechado);
  EXPECT_EQ(valor(estado), recno + "|2026-12-14 18:05:00|Cartao=80,Dinheiro=140|2026-12-14 08:00:00");
}

// 12 builds Ana's period (its row written, not yet committed) while a0 builds
// the same period: a0 waits for 12's row and counts the period anew in its
// place, one period in the end.
TEST_F(FechamentoTest, DuasEstacoesMontandoOMesmoPeriodoDaoUmPeriodoSo) {
  periodoSimples();
  DuasEstacoes e(p.amb);
  ResultadoFechamento r = ResultadoFechamento::SemMovimentos;
  const bool esperou = e.B.seguraAteOutraEsperar(
      {"insert into apurado (empresa,data,inicioturno,fimturno,operador,numerocaixa,saldosistema) values "
       "('LOJA','2026-12-14','2026-12-14 08:00:00','2026-12-14 17:59:59','Ana','a0',220)"},
      "for update", [&] { r = MontaFechamento(sessaoNa(e.A.Rede.get()), periodo(), true); });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(r, ResultadoFechamento::Feito);
  EXPECT_EQ(periodos(), QStringList{"LOJA|a0|Ana|2026-12-14|08:00:00|17:59:59|08:00:00|220|-|-"});
}

// The other way round: 12's closing screen shows Ana's open period when a0
// counts it again (the period built anew, a new row): 12's save, close and
// supervision of the row it shows are refused as built anew, and the new
// period stays open.
TEST_F(FechamentoTest, PeriodoRecontadoNoutraEstacaoNaoEFechadoPelaTelaQueOMostrava) {
  periodoSimples();
  DuasEstacoes e(p.amb);
  ASSERT_EQ(MontaFechamento(sessaoNa(e.B.Rede.get()), periodo(), true), ResultadoFechamento::Feito);
  const QString naTela = valor("select recno from apurado");
  ASSERT_EQ(MontaFechamento(sessaoNa(e.A.Rede.get()), periodo(), true), ResultadoFechamento::Feito);
  const QString refeito =
      "Ana este caixa foi montado de novo em outra estação, nada foi gravado, confira-o novamente !!!";
  EXPECT_EQ(RecusaGravacaoFechamento(sessaoNa(e.B.Rede.get()), naTela, "Ana"), refeito);
  EXPECT_EQ(FechaFechamento(sessaoNa(e.B.Rede.get()), naTela, "14/12/2026 18:05:00", "Ana"), refeito);
  EXPECT_EQ(SupervisionaFechamento(sessaoNa(e.B.Rede.get()), naTela, "14/12/2026 18:05:00", "Bia"), refeito);
  EXPECT_EQ(linhas("select concat(recno<>" + naTela + ",'|',coalesce(fechamento,'-'),'|',coalesce(supervisao,'-')) "
                   "from apurado"),
            QStringList{"1|-|-"});
}

// A closing supervised at another workstation after this screen read it takes
// nothing more from this screen: no counted value, no remaining balance, no
// second supervision, no form deleted; the other supervisor's mark stays.
TEST_F(FechamentoTest, SupervisionadoNoutraEstacaoNaoRecebeGravacao) {
  kvtest::DireitosDoLogado() << "fechacaixaexcluiritemoperador";
  fechamentoDeAnaComForma();
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  ASSERT_EQ(sup.Apurado.RecordCount(), 1);
  p.executa("update apurado set supervisao='2026-12-14 18:00:00',operadorsupervisor='Bia'");
  const QString recusa = "Ana este caixa já foi fechado pelo supervisor impossível fazer alterações !!!";
  const QString estado = "select concat_ws('|',coalesce(saldooperadora,'-'),supervisao,operadorsupervisor,"
                         "(select coalesce(max(valoroperadora),'-') from apuradodet)) from apurado";
  p.roteiro.limpa();
  sup.ApuradoDet.Edit();
  sup.ApuradoDet.FieldByName("valoroperadora")->SetAsFloat(90);
  EXPECT_THROW(sup.GravarClick(nullptr), EAbort);
  EXPECT_EQ(textos().back(), recusa);
  sup.CancelarClick(nullptr);
  sup.Apurado.Edit();
  sup.Apurado.FieldByName("saldooperadora")->SetAsFloat(90);
  EXPECT_THROW(sup.GravarClick(nullptr), EAbort);
  sup.CancelarClick(nullptr);
  ASSERT_TRUE(sup.BtExcluir->isEnabled());
  p.roteiro.responde("SIM");  // deleting the form
  EXPECT_THROW(sup.ExcluirClick(nullptr), EAbort);
  EXPECT_EQ(textos().back(), recusa);
  EXPECT_EQ(valor("select count(*) from apuradodet"), "1");
  FixaRelogio("14/12/2026 19:00:00");
  sup.DbgApurado->SetSelectedIndex(8);
  ASSERT_EQ(sup.DbgApurado->SelectedField()->FieldName().toLower(), "supervisao");
  EXPECT_THROW(sup.DbgApuradoDblClick(sup.DbgApurado), EAbort);
  EXPECT_EQ(textos().size(), 5);
  EXPECT_EQ(textos().back(), recusa);
  EXPECT_EQ(valor(estado), "-|2026-12-14 18:00:00|Bia|-");
}

// The screen supervises its only unsupervised closing: the list, read again,
// is empty, and the supervised closing's form goes off the screen with it: no
// deletion nor typed value reaches it.
TEST_F(FechamentoTest, FormaDoFechamentoQueSaiuDaListaNaoEExcluida) {
  kvtest::DireitosDoLogado() << "fechacaixaexcluiritemoperador";
  fechamentoDeAnaComForma("100");
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  ASSERT_EQ(sup.ApuradoDet.RecordCount(), 1);
  FixaRelogio("14/12/2026 19:00:00");
  sup.DbgApurado->SetSelectedIndex(8);
  ASSERT_EQ(sup.DbgApurado->SelectedField()->FieldName().toLower(), "supervisao");
  sup.DbgApuradoDblClick(sup.DbgApurado);
  ASSERT_TRUE(sup.Apurado.IsEmpty());
  EXPECT_FALSE(sup.ApuradoDet.Active() && !sup.ApuradoDet.IsEmpty());
  // Were a form still on show, its deletion would be asked and confirmed.
  if (sup.ApuradoDet.Active() && !sup.ApuradoDet.IsEmpty()) p.roteiro.responde("SIM");
  p.roteiro.limpa();
  sup.ExcluirClick(nullptr);
  EXPECT_EQ(p.roteiro.textos(), QStringList{});
  EXPECT_EQ(linhas("select concat_ws('|',formapagamento,cast(valoroperadora as double)) from apuradodet"),
            QStringList{"DINHEIRO|100"});
}

// A form's save is checked on the closing its own keys name, whatever row the
// list shows: each key of another closing, or a closing counted again, finds
// none; a supervised one refuses; for the mother rows alike.
TEST_F(FechamentoTest, GravacaoDaFormaConfereOFechamentoDaPropriaForma) {
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,saldosistema,supervisao) values "
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00',100,'2026-12-14 18:00:00'),"
      "('LOJA','a0','Bia','2026-12-14','2026-12-14 13:00:00','2026-12-14 17:00:00',100,null)");
  p.executa(
      "insert into apuradomae (Empresa,Data,inicioturno,fimturno,supervisao) values "
      "('LOJA','2026-12-14','2026-12-14 08:00:00','2026-12-14 17:00:00','2026-12-14 18:00:00'),"
      "('FILIAL','2026-12-14','2026-12-14 08:00:00','2026-12-14 17:00:00',null)");
  const SessaoPrograma& s = SessaoDoPrograma();
  const QString refeito = TextoFechamentoRefeito(s.Apelido());
  const QString supervisionado = TravaFechamento(s.Apelido(), false, QString(), "S");
  struct Caso {
    const char *empresa, *caixa, *operador, *inicio;
    QString recusa;
  } casos[] = {
      {"LOJA", "a0", "Ana", "2026-12-14 08:00:00", supervisionado},
      {"LOJA", "a0", "Bia", "2026-12-14 13:00:00", QString()},
      {"FILIAL", "a0", "Bia", "2026-12-14 13:00:00", refeito},
      {"LOJA", "12", "Bia", "2026-12-14 13:00:00", refeito},
      {"LOJA", "a0", "Ana", "2026-12-14 13:00:00", refeito},
      {"LOJA", "a0", "Bia", "2026-12-14 08:00:00", refeito},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(RecusaGravacaoFormaFechamento(s, c.empresa, c.caixa, c.operador, c.inicio), c.recusa)
        << c.empresa << ' ' << c.caixa << ' ' << c.operador << ' ' << c.inicio;
  EXPECT_EQ(RecusaGravacaoFormaMae(s, "LOJA", "2026-12-14 08:00:00"), TextoMaeFechada(s.Apelido()));
  EXPECT_EQ(RecusaGravacaoFormaMae(s, "FILIAL", "2026-12-14 08:00:00"), "");
  EXPECT_EQ(RecusaGravacaoFormaMae(s, "FILIAL", "2026-12-14 09:00:00"), TextoMaeRefeita(s.Apelido()));
}

TEST_F(FechamentoTest, FiltroOrdemEImpressao) {
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,supervisao) values "
      "('LOJA','a0','Ana','2026-12-13','2026-12-13 08:00:00','2026-12-13 12:00:00','2026-12-13 13:00:00'),"
      "('LOJA','a1','Bia','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00',null),"
      "('FILIAL','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00',null)");
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  EXPECT_EQ(sup.Apurado.RecordCount(), 2);
  // A filter shows supervised closings too; a quote is a value.
  sup.BtFiltroClick(nullptr);
  sup.FtOperador->setText("an");
  sup.SigaFiltroClick(nullptr);
  EXPECT_EQ(sup.windowTitle(), "Fechamento de Caixa - 2 Itens");
  EXPECT_EQ(sup.BtFiltro->toolTip(), "Filtro ativo");
  sup.FtEmpresa->setText("LO");
  sup.FtData->SetText("13/12/2026");
  sup.SigaFiltroClick(nullptr);
  EXPECT_EQ(sup.Apurado.RecordCount(), 1);
  sup.FtOperador->setText("' or '1'='1");
  sup.SigaFiltroClick(nullptr);
  EXPECT_EQ(sup.Apurado.RecordCount(), 0);
  sup.CancelaFiltroClick(nullptr);
  EXPECT_EQ(sup.Apurado.RecordCount(), 2);
  // Sorting by a column title: every closing, by that column.
  sup.TitleClick("operador");
  EXPECT_EQ(sup.Apurado.RecordCount(), 3);
  EXPECT_EQ(sup.DbgApurado->Columns()[2]->Title.Color, clGreen);  // the sorted column's title marked
  EXPECT_NE(sup.DbgApurado->Columns()[3]->Title.Color, clGreen);
  sup.Apurado.Last();
  EXPECT_EQ(sup.Apurado.FieldByName("operador")->AsString(), "Bia");
  EXPECT_THROW(SqlOrdemFechamentos("", "data; drop table apurado", false), EKvErro);

  ImpressaoFechamento d{"Padaria São João",
                        "a0",
                        "Ana",
                        "14/12/2026",
                        "18:05",
                        "14/12/2026 08:00:00",
                        "14/12/2026 17:59:00",
                        "14/12/2026 08:00:00",
                        "14/12/2026 18:05:00",
                        215.5,
                        {{"DINHEIRO", 4, 1234.5}, {"( - ) RETIRADAS DO CAIXA PARA O COFRE", 1, 40}}};
  const QStringList l = LinhasImpressaoFechamento(d, "14/12/2026 18:06:00");
  ASSERT_EQ(l.size(), 45);
  EXPECT_EQ(l[2], " " + QString(12, QChar(0x20)) + "Padaria Sao Joao");  // centred in 40
  EXPECT_EQ(l[4], "           Fechamento de Caixa");
  EXPECT_EQ(l[6], "  Caixa.....: a0 - Ana");
  EXPECT_EQ(l[7], "  Emissao...: 14/12/2026  Hora : 18:05");
  EXPECT_EQ(l[17], " DINHEIRO                0004    1.234,50");
  EXPECT_EQ(l[18], " ( - ) RETIRADAS DO CAIXA PARA 0001       40,00");
  EXPECT_EQ(l[20], "  Saldo Restante Informado.....: 215,50");
  EXPECT_EQ(l[25], "   ---------------------------------------");
  EXPECT_EQ(l[26], "    Ana");
}

// The print panel, the tool bar's Alt keys, Enter from the remaining balance
// through the counted values, and the colours of the grids, as the supervisor
// uses them.
TEST_F(FechamentoTest, ImpressaoAtalhosEnterECores) {
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,saldosistema) values "
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 17:59:00',220)");
  p.executa(
      "insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,FormaPagamento,QtdeSistema,ValorSistema) "
      "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','CARTAO',1,80),"
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','DINHEIRO',4,140)");
  // The receipt printer is a folder of raw jobs; a folder that cannot be made fails.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The closing's heading: the supervisor's screen reads the program's company line.
  GuardaGlobal empresa{LinhaEmpresa1, QStringLiteral("Padaria São João")};
  QFile(dir.filePath("bloqueio")).open(QIODevice::WriteOnly);
  auto alvo = [&](const QString& destino) {
    kv::impressao::DefineLeitorCups({});
    kv::impressao::DefineAlvos(
        {{"RECIBO", kv::impressao::TipoImpressora::Arquivo, dir.filePath(destino), kv::impressao::FormatoAlvo::Bruto}});
    kv::impressao::DefineIndicePadrao(0);
    kv::impressao::DefineIndiceAtual(-1);
    PrintDos.PrinterName.clear();
  };
  auto trabalhos = [&] {
    QStringList l;
    const QDir d(dir.filePath("recibo"));
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
      QFile a(d.filePath(f));
      a.open(QIODevice::ReadOnly);
      l << QString::fromLatin1(a.readAll());
    }
    return l;
  };
  alvo("recibo/r.prn");
  FixaRelogio("14/12/2026 18:10:00");
  using Tela = TCxFechaCaixaSupervidor;
  p.roteiro.janela(
      {comoJanela<Tela>([](Tela* j) {
         // Grids painted by their rows: the second row light blue.
         EXPECT_FALSE(j->DbgApuradoDet->DefaultDrawing);
         const QImage img = j->DbgApuradoDet->grab().toImage();
         const QRect r = j->DbgApuradoDet->visualRect(j->DbgApuradoDet->model()->index(1, 1));
         const QPoint canto = j->DbgApuradoDet->viewport()->mapTo(j->DbgApuradoDet, r.topLeft());
         EXPECT_EQ(img.pixelColor(canto + QPoint(2, 2)), kv::CorQt(16773087));
         j->DbSaldoOperadora->setFocus();
       }),
       digita("215"), tecla(Qt::Key_Return),
       // Enter went on to the counted value of the first form.
       comoJanela<Tela>([](Tela* j) {
         EXPECT_EQ(j->focusWidget(), j->DbgApuradoDet);
         EXPECT_EQ(j->DbgApuradoDet->SelectedIndex(), 3);
         EXPECT_EQ(j->Apurado.FieldByName("saldooperadora")->AsFloat(), 215);
         j->ApuradoDet.First();
         j->ApuradoDet.Edit();
         j->ApuradoDet.FieldByName("valoroperadora")->SetAsFloat(80);
       }),
       tecla(Qt::Key_Return),
       // Posted, and on to the next form; Alt+S saves the balance (before
       // the bottom bar's own letter), Alt+L undoes a pending change.
       tecla(Qt::Key_S, Qt::AltModifier), comoJanela<Tela>([&](Tela* j) {
         EXPECT_EQ(j->ApuradoDet.FieldByName("formapagamento")->AsString(), "DINHEIRO");
         EXPECT_EQ(j->Apurado.State(), dsBrowse);
         EXPECT_FALSE(j->PnCuca->isVisible());
         EXPECT_EQ(valor("select concat(cast(saldooperadora as double)) from apurado"), "215");
         j->ApuradoDet.Edit();
         j->ApuradoDet.FieldByName("valoroperadora")->SetAsFloat(1);
       }),
       tecla(Qt::Key_L, Qt::AltModifier), comoJanela<Tela>([](Tela* j) {
         EXPECT_EQ(j->ApuradoDet.State(), dsBrowse);
         EXPECT_TRUE(j->ApuradoDet.FieldByName("valoroperadora")->IsNull());
         // Alt+E does nothing without the right to delete.
         EXPECT_FALSE(j->BtExcluir->isEnabled());
       }),
       tecla(Qt::Key_E, Qt::AltModifier), comoJanela<Tela>([](Tela* j) { EXPECT_FALSE(j->PnCuca->isVisible()); }),
       // Alt+P: the print panel, the non-fiscal printer ticked; Esc closes it.
       tecla(Qt::Key_P, Qt::AltModifier), comoJanela<Tela>([](Tela* j) {
         EXPECT_TRUE(j->PnImpressao->isVisible());
         EXPECT_TRUE(j->CkNaoFiscal->isChecked());
         EXPECT_EQ(j->CkNaoFiscal->text(), "Impressora não Fiscal");
       }),
       tecla(Qt::Key_Escape), comoJanela<Tela>([&](Tela* j) {
         EXPECT_FALSE(j->PnImpressao->isVisible());
         EXPECT_TRUE(j->isVisible());
         EXPECT_TRUE(trabalhos().isEmpty());
       }),
       // Enter prints the closing on the receipt printer.
       tecla(Qt::Key_P, Qt::AltModifier), tecla(Qt::Key_Return), comoJanela<Tela>([&](Tela* j) {
         EXPECT_FALSE(j->PnImpressao->isVisible());
         const QStringList t = trabalhos();
         ASSERT_EQ(t.size(), 1);
         EXPECT_TRUE(t[0].contains("Fechamento de Caixa"));
         EXPECT_TRUE(t[0].contains(" CARTAO                  0001       80,00"));
         EXPECT_TRUE(t[0].contains("  Saldo Restante Informado.....: 215,00")) << t[0].toStdString();
         alvo("bloqueio/r.prn");
       }),
       // A print that does not go out is told.
       pressiona("BtImprimir"), pressiona("ImpressaoSiga"), comoJanela<Tela>([](Tela* j) { j->Close(); })});
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente("Show");
  EXPECT_TRUE(textos().back().startsWith("Ana, não foi possível imprimir o fechamento ("))
      << textos().back().toStdString();
  EXPECT_EQ(valor("select concat(cast(valoroperadora as double)) from apuradodet where formapagamento='CARTAO'"), "80");
  kv::impressao::DefineAlvos({});

  // The colours of a cell: even rows, read-only fields, the focused cell.
  struct Caso {
    int registro;
    bool focada, soLeitura;
    int fundo, fonte;
  };
  for (const Caso& c : {Caso{1, false, false, -1, -1}, Caso{2, false, false, 16773087, -1},
                        Caso{2, false, true, 5724000, clWhite}, Caso{3, true, true, clYellow, clBlack}}) {
    const CorCelulaCaixa cor = CorCelulaFechamento(c.registro, c.focada, c.soLeitura);
    EXPECT_EQ(cor.Fundo, c.fundo) << c.registro;
    EXPECT_EQ(cor.Fonte, c.fonte) << c.registro;
  }
}

// The movement lists show the columns a supervisor reads: the purpose and the
// form the money moved in for cash in and out, the client for a form's list.
TEST_F(FechamentoTest, ListasComAsColunasDeCadaUma) {
  periodoSimples();
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno) values "
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 17:59:00')");
  MarcaMovimentosDeFechamentosSemMarca(&KvDb->Rede);
  p.executa("insert into formapag (descricao,ativo) values ('DINHEIRO','S')");
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  const auto titulos = [&] {
    QStringList l;
    for (TColumn* c : sup.DbgCuca->ColunasVisiveis()) l << c->Title.Caption;
    return l;
  };
  sup.ListaClick(ListaMovimentos::Retiradas);
  EXPECT_EQ(sup.LbCuca->text(), " Relação de Retiradas");
  EXPECT_EQ(titulos(), (QStringList{"Data e Hora", "Finalidade", "Forma Pagamento", "Operador", "Cx", "Valor"}));
  EXPECT_EQ(sup.Caixa.FieldByName("vendedor")->AsString(), "DINHEIRO");
  sup.BtSaidaCucaClick(nullptr);
  sup.ListaClick(ListaMovimentos::Forma);
  EXPECT_EQ(titulos(), (QStringList{"Data e Hora", "Cliente", "Forma Pagamento", "Operador", "Cx", "Valor"}));
  sup.BtSaidaCucaClick(nullptr);
  sup.BtSaldoFormaClick(nullptr);
  EXPECT_EQ(titulos(), (QStringList{"Forma Pagamento", "Valor"}));
  sup.BtSaidaCucaClick(nullptr);
}

// Typed as a user does: the counted value typed into its cell and Enter posts
// it and goes to the next form; Enter walks the closings' columns and comes
// back to the first from the last; in a panel's field it goes to the next one.
TEST_F(FechamentoTest, EnterNaCelulaNasGradesENosCampos) {
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,saldosistema) values "
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 17:59:00',220)");
  p.executa(
      "insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,FormaPagamento,QtdeSistema,ValorSistema) "
      "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','CARTAO',1,80),"
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00','DINHEIRO',4,140)");
  using Tela = TCxFechaCaixaSupervidor;
  p.roteiro.janela({comoJanela<Tela>([](Tela* j) {
                      j->DbgApuradoDet->setFocus();
                      j->ApuradoDet.First();
                      j->DbgApuradoDet->SetSelectedIndex(3);
                    }),
                    digita("75"), tecla(Qt::Key_Return), comoJanela<Tela>([](Tela* j) {
                      EXPECT_EQ(j->ApuradoDet.State(), dsBrowse);
                      EXPECT_EQ(j->ApuradoDet.FieldByName("formapagamento")->AsString(), "DINHEIRO");
                      j->DbgApurado->setFocus();
                      j->DbgApurado->SetSelectedIndex(0);
                    }),
                    tecla(Qt::Key_Return), comoJanela<Tela>([](Tela* j) {
                      EXPECT_EQ(j->DbgApurado->SelectedIndex(), 1);
                      j->DbgApurado->SetSelectedIndex(static_cast<int>(j->DbgApurado->ColunasVisiveis().size()) - 1);
                    }),
                    tecla(Qt::Key_Return), comoJanela<Tela>([](Tela* j) {
                      EXPECT_EQ(j->DbgApurado->SelectedIndex(), 0);
                      EXPECT_EQ(j->focusWidget(), j->DbgApurado);
                      j->BtFiltroClick(nullptr);
                      EXPECT_EQ(j->focusWidget(), j->FtEmpresa);
                    }),
                    tecla(Qt::Key_Return), comoJanela<Tela>([](Tela* j) {
                      EXPECT_NE(j->focusWidget(), j->FtEmpresa);
                      EXPECT_TRUE(j->PnFiltro->isVisible());
                      j->Close();
                    })});
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente("Show");
  EXPECT_EQ(valor("select concat(cast(valoroperadora as double),'/',cast(valordiferenca as double)) from apuradodet "
                  "where formapagamento='CARTAO'"),
            "75/5");
}

// An amount typed on a closing's form is posted when the supervisor moves to
// another closing or sorts the closings before saving it: Ana's card counted
// 75 and Bia's cash counted 60 are stored, where the forms read again for the
// other closing, or the closings read in the new order, dropped them.
TEST_F(FechamentoTest, FormaDigitadaGravadaAoMudarDeFechamentoOuOrdenar) {
  for (const auto& [operador, dia] : {std::pair{"Ana", "2026-12-14"}, std::pair{"Bia", "2026-12-13"}}) {
    p.executa(QStringLiteral("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,"
                             "saldosistema) values ('LOJA','a0','%1','%2','%2 08:00:00','%2 17:59:00',220)")
                  .arg(operador, dia));
    p.executa(QStringLiteral("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,FormaPagamento,"
                             "QtdeSistema,ValorSistema) values ('LOJA','a0','%1','%2','%2 08:00:00','CARTAO',1,80),"
                             "('LOJA','a0','%1','%2','%2 08:00:00','DINHEIRO',4,140)")
                  .arg(operador, dia));
  }
  using Tela = TCxFechaCaixaSupervidor;
  const auto naForma = [](const QString& forma) {
    return comoJanela<Tela>([forma](Tela* j) {
      j->DbgApuradoDet->setFocus();
      ASSERT_TRUE(j->ApuradoDet.Locate("formapagamento", forma));
      j->DbgApuradoDet->SetSelectedIndex(3);
    });
  };
  p.roteiro.janela({comoJanela<Tela>([](Tela* j) {
                      EXPECT_EQ(j->Apurado.FieldByName("operador")->AsString(), "Ana");
                    }),
                    naForma("CARTAO"), digita("75"), foca("DbgApurado"), tecla(Qt::Key_Down),
                    comoJanela<Tela>([](Tela* j) {
                      EXPECT_EQ(j->Apurado.FieldByName("operador")->AsString(), "Bia");
                    }),
                    naForma("DINHEIRO"), digita("60"), comoJanela<Tela>([](Tela* j) {
                      QHeaderView* h = j->DbgApurado->horizontalHeader();
                      QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                                        QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
                      j->Close();
                    })});
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente("Show");
  EXPECT_EQ(linhas("select concat(operador,' ',formapagamento,' ',coalesce(cast(valoroperadora as double),'-')) "
                   "from apuradodet order by operador,formapagamento"),
            (QStringList{"Ana CARTAO 75", "Ana DINHEIRO -", "Bia CARTAO -", "Bia DINHEIRO 60"}));
}

class CaixaMaeTest : public FechamentoTest {
protected:
  // Ana's closing of company A and the mother till of 14/12/2026 built from it.
  void maeDeUmFechamento() const {
    fechamento("A", "Ana", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 100}});
    MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 23:59", "14/12/2026 18:00:00");
  }
  // The supervisor's screen on the mother till of 14/12/2026, on company A's row.
  static bool mostraMae(TCxFechaCaixaSupervidor& sup) {
    sup.BtCaixaMaeClick(sup.BtCaixaMae);
    sup.DataInicio->SetText("14/12/2026 00:00");
    sup.DataFim->SetText("14/12/2026 23:59");
    sup.FechamentoSigaClick(sup.FechamentoSiga);
    return sup.ApuradoMae.Locate("empresa", "A");
  }
  void fechamento(const QString& empresa, const QString& operador, const QString& inicio, const QString& fim,
                  std::initializer_list<std::pair<QString, double>> formas) const {
    double soma = 0;
    for (const auto& [forma, valor] : formas) {
      soma += valor;
      p.executa(QStringLiteral("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,FormaPagamento,"
                               "QtdeSistema,ValorSistema) values ('%1','a0','%2','2026-12-14','%3','%4',1,%5)")
                    .arg(empresa, operador, inicio, forma)
                    .arg(valor));
    }
    p.executa(QStringLiteral("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,"
                             "SaldoSistema) values ('%1','a0','%2','2026-12-14','%3','%4',%5)")
                  .arg(empresa, operador, inicio, fim)
                  .arg(soma));
  }
  QStringList mae() const {
    return linhas(
        "select m.empresa,concat(cast(m.saldosistema as double)),concat(cast(m.apuradovalor as double)),"
        "(select group_concat(concat(d.formapagamento,'=',d.qtdesistema,'/',cast(d.valorsistema as double)) "
        "order by d.formapagamento) from apuradomaedet d where d.empresa=m.empresa and d.datahora=m.inicioturno) "
        "from apuradomae m order by m.empresa");
  }
};

// The mother till works in the session given: it is built on the connection
// given (inside a posting open there, a closing written in it and not yet
// committed counted), and the supervision's refusals name the session's user,
// whatever the program holds meanwhile.
TEST_F(CaixaMaeTest, MaeSegueASessao) {
  TZConnection outra;
  CopiaConexaoRede(&outra);
  const SessaoPrograma sessao = sessaoNa(&outra);
  ProgramaAoContrario contrario;
  ExecutaLancamento(
      [&] {
        ExecutaSql(
            "insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,FormaPagamento,QtdeSistema,"
            "ValorSistema) values ('A','a0','Ana','2026-12-14','2026-12-14 08:00:00','DINHEIRO',1,100)",
            &outra);
        ExecutaSql(
            "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,SaldoSistema) values "
            "('A','a0','Ana','2026-12-14','2026-12-14 08:00:00','2026-12-14 12:00:00',100)",
            &outra);
        MontaCaixaMae(sessao.Rede, "14/12/2026 00:00", "14/12/2026 23:59", "14/12/2026 18:00:00");
      },
      &outra);
  EXPECT_EQ(mae(), (QStringList{"A|100|0|DINHEIRO=1/100", "TOTAL|100|0|DINHEIRO=1/100"}));
  const QString recno = valor("select recno from apuradomae where empresa='A'");
  EXPECT_FALSE(SupervisionaMae(sessao, recno, "14/12/2026 19:00:00", "Ana").isEmpty());
  EXPECT_EQ(TextoFormasAConferir(sessao.Apelido()), "Ana ainda existem lançamentos a serem conferidos !!!");
  p.executa("update apuradomae set supervisao='2026-12-14 19:00:00',operadorsupervisor='Bia' where empresa='A'");
  QString recusa;
  EXPECT_EQ(SupervisionaMae(sessao, recno, "14/12/2026 20:00:00", "Ana", &recusa), "");
  EXPECT_EQ(recusa, "Ana este Caixa Mãe já foi fechado impossível fazer alterações !!!");
  EXPECT_EQ(RecusaGravacaoMae(sessao, recno), recusa);
  p.executa("delete from apuradomae where empresa='A'");
  EXPECT_EQ(RecusaGravacaoMae(sessao, recno),
            "Ana este Caixa Mãe foi montado de novo em outra estação, nada foi gravado, confira-o novamente !!!");
  outra.Disconnect();
}

TEST_F(CaixaMaeTest, DuasVezesDaOsMesmosTotais) {
  fechamento("A", "Ana", "2026-12-14 08:00:00", "2026-12-14 12:00:00",
             {{"DINHEIRO", 100}, {"CARTAO", 50}, {"( - ) RETIRADAS", -30}});
  fechamento("A", "Bia", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 40}});
  fechamento("B", "Cid", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 7}, {"PIX", 3}});
  // Outside the period: left alone.
  fechamento("A", "Ana", "2026-12-15 08:00:00", "2026-12-15 12:00:00", {{"DINHEIRO", 1}});
  const QStringList esperado{
      "A|160|30|( - ) RETIRADAS=1/-30,CARTAO=1/50,DINHEIRO=2/140",
      "B|10|0|DINHEIRO=1/7,PIX=1/3",
      "TOTAL|170|30|( - ) RETIRADAS=1/-30,CARTAO=1/50,DINHEIRO=3/147,PIX=1/3",
  };
  MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 23:59", "14/12/2026 18:00:00");
  EXPECT_EQ(mae(), esperado);
  MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 23:59", "14/12/2026 18:10:00");
  EXPECT_EQ(mae(), esperado);

  // Supervising A with a form not counted points to it.
  const QString recnoA = valor("select recno from apuradomae where empresa='A'");
  const QString pendente = SupervisionaMae(SessaoDoPrograma(), recnoA, "14/12/2026 19:00:00", "Ana");
  EXPECT_EQ(valor("select formapagamento from apuradomaedet where recno=" + pendente), "( - ) RETIRADAS");
  EXPECT_EQ(valor("select coalesce(supervisao,'-') from apuradomae where empresa='A'"), "-");
  p.executa("update apuradomaedet set valoroperadora=valorsistema where empresa='A'");
  p.executa("update apuradomae set saldooperadora=150 where empresa='A'");
  EXPECT_EQ(SupervisionaMae(SessaoDoPrograma(), recnoA, "14/12/2026 19:00:00", "Ana"), "");
  EXPECT_EQ(linhas("select supervisao,operadorsupervisor,concat(cast(diferencavalor as double)) from apuradomae "
                   "where empresa='A'"),
            QStringList{"2026-12-14 19:00:00|Ana|10"});
  // A later run leaves the supervised row and its counted forms as they are.
  fechamento("A", "Dan", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 1000}});
  MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 23:59", "14/12/2026 20:00:00");
  EXPECT_EQ(mae()[0], esperado[0]);
  EXPECT_EQ(valor("select count(*) from apuradomaedet where empresa='A' and valoroperadora is not null"), "3");
  EXPECT_EQ(mae()[2], "TOTAL|1170|30|( - ) RETIRADAS=1/-30,CARTAO=1/50,DINHEIRO=4/1147,PIX=1/3");
}

// Closings that start together (the whole day, from 00:00, when the shift is
// not asked) but end apart make one row per company and one "TOTAL", each
// form counted once, whichever closing is read first; the row ends with the
// latest of them.
TEST_F(CaixaMaeTest, FechamentosDoMesmoInicioNumaLinhaSo) {
  fechamento("A", "Bia", "2026-12-14 00:00:00", "2026-12-14 19:00:00", {{"DINHEIRO", 40}});
  fechamento("A", "Ana", "2026-12-14 00:00:00", "2026-12-14 18:00:00", {{"DINHEIRO", 100}, {"CARTAO", 50}});
  fechamento("B", "Cid", "2026-12-14 00:00:00", "2026-12-14 17:00:00", {{"DINHEIRO", 7}});
  const QStringList esperado{"A|190|0|CARTAO=1/50,DINHEIRO=2/140", "B|7|0|DINHEIRO=1/7",
                             "TOTAL|197|0|CARTAO=1/50,DINHEIRO=3/147"};
  for (const char* abertura : {"14/12/2026 19:10:00", "14/12/2026 19:20:00"}) {
    MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 23:59", abertura);
    EXPECT_EQ(mae(), esperado) << abertura;
  }
  EXPECT_EQ(linhas("select empresa,fimturno from apuradomae order by empresa"),
            (QStringList{"A|2026-12-14 19:00:00", "B|2026-12-14 17:00:00", "TOTAL|2026-12-14 19:00:00"}));
}

// 12 builds the mother till of the day while a0 starts building it too: a0
// waits for 12's build and builds on what 12 made, one row per company and
// one "TOTAL", instead of adding a second row of the company beside 12's.
TEST_F(CaixaMaeTest, DuasEstacoesMontandoJuntasDaoUmaLinhaPorEmpresa) {
  fechamento("A", "Ana", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 100}});
  DuasEstacoes e(p.amb);
  QStringList doze{QStringLiteral("select recno from apurado where inicioturno>='2026-12-14 00:00:00' and "
                                  "fimturno<='2026-12-14 23:59:59' for update")};
  for (const char* empresa : {"A", "TOTAL"}) {
    doze << QStringLiteral("insert into apuradomae (abertura,empresa,data,inicioturno,fimturno,saldosistema,"
                           "apuradovalor) values ('2026-12-14 17:00:00','%1','2026-12-14','2026-12-14 08:00:00',"
                           "'2026-12-14 12:00:00',100,0)")
                .arg(QLatin1String(empresa));
    doze << QStringLiteral("insert into apuradomaedet (empresa,data,datahora,formapagamento,qtdesistema,valorsistema) "
                           "values ('%1','2026-12-14','2026-12-14 08:00:00','DINHEIRO',1,100)")
                .arg(QLatin1String(empresa));
  }
  e.B.duranteTransacao(
      doze, [] { MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 23:59", "14/12/2026 18:00:00"); });
  EXPECT_EQ(mae(), (QStringList{"A|100|0|DINHEIRO=1/100", "TOTAL|100|0|DINHEIRO=1/100"}));
}

// 12 supervises company B's mother row, its counted forms and the row itself
// written in a transaction still open, when a0 builds the period again: a0
// waits on the row and finds it supervised, so the row keeps its supervision
// and every counted form, and only the unsupervised row of A is built anew.
TEST_F(CaixaMaeTest, SupervisaoEmOutraEstacaoDuranteAMontagemFicaInteira) {
  fechamento("A", "Ana", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 100}});
  fechamento("B", "Cid", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 7}, {"PIX", 3}});
  MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 23:59", "14/12/2026 18:00:00");
  fechamento("A", "Bia", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 40}});
  DuasEstacoes e(p.amb);
  const bool esperou = e.B.seguraAteOutraEsperar(
      {"select recno from apuradomae where empresa='B' for update",
       "update apuradomaedet set valoroperadora=valorsistema where empresa='B'",
       "update apuradomae set saldooperadora=10,supervisao='2026-12-14 19:00:00',operadorsupervisor='Bia' where "
       "empresa='B'"},
      "delete from apuradomae where inicioturno",
      [] { MontaCaixaMae(&KvDb->Rede, "14/12/2026 00:00", "14/12/2026 23:59", "14/12/2026 20:00:00"); });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(linhas("select concat(supervisao,'|',operadorsupervisor) from apuradomae where empresa='B'"),
            QStringList{"2026-12-14 19:00:00|Bia"});
  EXPECT_EQ(linhas("select concat(formapagamento,'=',cast(valoroperadora as double)) from apuradomaedet where "
                   "empresa='B' order by formapagamento"),
            (QStringList{"DINHEIRO=7", "PIX=3"}));
  EXPECT_EQ(mae(), (QStringList{"A|140|0|DINHEIRO=2/140", "B|10|0|DINHEIRO=1/7,PIX=1/3",
                                "TOTAL|150|0|DINHEIRO=3/147,PIX=1/3"}));
}

// a0 has the mother till on screen while 12 supervises its row, or builds the
// period anew: a0's counted value and a0's supervision are refused with the
// reason, and what 12 stored stays.
TEST_F(CaixaMaeTest, NaTelaMaeQueOutraEstacaoFechouOuRefezNaoGrava) {
  maeDeUmFechamento();
  DuasEstacoes e(p.amb);
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  ASSERT_TRUE(mostraMae(sup));
  const QString recno = valor("select recno from apuradomae where empresa='A'");
  // 12 supervises the row while a0 types a counted value.
  sup.ApuradoMaeDet.Edit();
  sup.ApuradoMaeDet.FieldByName("valoroperadora")->SetAsFloat(90);
  e.B.executa("update apuradomaedet set valoroperadora=100 where empresa='A'");
  e.B.executa("update apuradomae set supervisao='2026-12-14 19:00:00',operadorsupervisor='Bia' where empresa='A'");
  p.roteiro.limpa();
  try {
    sup.GravarClick(nullptr);
  } catch (const EAbort&) {
  }
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_EQ(textos().back(), "Ana este Caixa Mãe já foi fechado impossível fazer alterações !!!");
  EXPECT_EQ(valor("select concat(cast(valoroperadora as double)) from apuradomaedet where empresa='A'"), "100");
  // a0's supervision of the row 12 supervised leaves 12's.
  QString recusa;
  EXPECT_EQ(SupervisionaMae(SessaoDoPrograma(), recno, "14/12/2026 20:00:00", "Ana", &recusa), "");
  EXPECT_EQ(recusa, "Ana este Caixa Mãe já foi fechado impossível fazer alterações !!!");
  EXPECT_EQ(linhas("select concat(supervisao,'|',operadorsupervisor) from apuradomae where empresa='A'"),
            QStringList{"2026-12-14 19:00:00|Bia"});
  // A row 12 built anew (a new recno) is no longer the row a0 supervises.
  e.B.executa("delete from apuradomae where empresa='A'");
  EXPECT_EQ(SupervisionaMae(SessaoDoPrograma(), recno, "14/12/2026 20:00:00", "Ana", &recusa), "");
  EXPECT_EQ(recusa, "Ana este Caixa Mãe foi montado de novo em outra estação, nada foi gravado, confira-o novamente !!!");
  EXPECT_EQ(RecusaGravacaoMae(SessaoDoPrograma(), recno), recusa);
}

// A closing or mother row supervised at 12 between a0's check before the save
// and the write: the write reads the row again under lock, tells why and
// stores nothing, for the closing and the mother row and their forms.
TEST_F(CaixaMaeTest, SupervisionadoNoutraEstacaoEntreAConferenciaEAGravacaoNaoGrava) {
  maeDeUmFechamento();
  DuasEstacoes e(p.amb);
  const QString fechado = "Ana este caixa já foi fechado pelo supervisor impossível fazer alterações !!!";
  const QString maeFechada = "Ana este Caixa Mãe já foi fechado impossível fazer alterações !!!";
  struct Caso {
    const char* nome;
    bool mae, formas;
  };
  const Caso casos[] = {{"fechamento", false, false},
                        {"forma do fechamento", false, true},
                        {"caixa mãe", true, false},
                        {"forma do caixa mãe", true, true}};
  const QString estado =
      "select concat_ws('|',(select coalesce(cast(saldooperadora as double),'-') from apurado),"
      "(select group_concat(coalesce(cast(valoroperadora as double),'-')) from apuradodet),"
      "(select coalesce(cast(saldooperadora as double),'-') from apuradomae),"
      "(select group_concat(coalesce(cast(valoroperadora as double),'-')) from apuradomaedet))";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("update apurado set supervisao=null,operadorsupervisor=null");
    p.executa("update apuradomae set supervisao=null,operadorsupervisor=null");
    TCxFechaCaixaSupervidor sup;
    sup.EditarCaixaGerente(QString());
    if (c.mae) {
      ASSERT_TRUE(mostraMae(sup));
    }
    TZQuery& ds = c.mae ? (c.formas ? static_cast<TZQuery&>(sup.ApuradoMaeDet) : sup.ApuradoMae)
                        : (c.formas ? static_cast<TZQuery&>(sup.ApuradoDet) : sup.Apurado);
    ASSERT_FALSE(ds.IsEmpty());
    const QString supervisiona =
        QStringLiteral("update %1 set supervisao='2026-12-14 19:00:00',operadorsupervisor='Bia'")
            .arg(c.mae ? "apuradomae" : "apurado");
    const QString antes = valor(estado);
    p.roteiro.limpa();
    // 12 supervises just after a0's check before the save.
    const TDataSetNotifyEvent confere = ds.BeforePost;
    ds.BeforePost = [&](TDataSet* d) {
      confere(d);
      e.B.executa(supervisiona);
    };
    ds.Edit();
    ds.FieldByName(c.formas ? "valoroperadora" : "saldooperadora")->SetAsFloat(90);
    try {
      sup.GravarClick(nullptr);
    } catch (const EAbort&) {
    }
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_EQ(textos().back(), c.mae ? maeFechada : fechado);
    EXPECT_EQ(valor(estado), antes);
    sup.CancelarClick(nullptr);
  }
}

// 12's supervision not yet committed when a0 saves a counted value: a0's check
// reads the mother row under lock, waits for 12's commit and then refuses,
// nothing written (a plain read would see the row as it was and save).
TEST_F(CaixaMaeTest, SupervisaoAindaNaoGravadaNoutraEstacaoEsperadaERecusada) {
  maeDeUmFechamento();
  DuasEstacoes e(p.amb);
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  ASSERT_TRUE(mostraMae(sup));
  const QString antes = valor("select coalesce(cast(valoroperadora as double),'-') from apuradomaedet");
  sup.ApuradoMaeDet.Edit();
  sup.ApuradoMaeDet.FieldByName("valoroperadora")->SetAsFloat(90);
  p.roteiro.limpa();
  const bool esperou = e.B.seguraAteOutraEsperar(
      {QStringLiteral("update apuradomae set supervisao='2026-12-14 19:00:00',operadorsupervisor='Bia'")},
      QStringLiteral("for update"), [&] {
        try {
          sup.GravarClick(nullptr);
        } catch (const EAbort&) {
        }
      });
  EXPECT_TRUE(esperou);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_EQ(textos().back(), "Ana este Caixa Mãe já foi fechado impossível fazer alterações !!!");
  EXPECT_EQ(valor("select coalesce(cast(valoroperadora as double),'-') from apuradomaedet"), antes);
  sup.CancelarClick(nullptr);
}

// The period as the button presets it, the working day with its hours left
// blank, takes that whole day: from its midnight to its last second.
TEST_F(CaixaMaeTest, DiaSemHorasEODiaInteiro) {
  fechamento("A", "Ana", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 100}});
  fechamento("A", "Ana", "2026-12-15 08:00:00", "2026-12-15 12:00:00", {{"DINHEIRO", 1}});
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  sup.BtCaixaMaeClick(sup.BtCaixaMae);
  sup.FechamentoSigaClick(sup.FechamentoSiga);
  EXPECT_EQ(mae(), (QStringList{"A|100|0|DINHEIRO=1/100", "TOTAL|100|0|DINHEIRO=1/100"}));
}

// The mother till's start typed by keys into its emptied box is read as the box
// shows it: the day's first place left blank is that day and the mother rows are
// built; a blank inside the day is refused naming the box, nothing built.
TEST_F(CaixaMaeTest, InicioDigitadoLidoComoMostrado) {
  fechamento("A", "Ana", "2026-12-05 08:00:00", "2026-12-05 12:00:00", {{"DINHEIRO", 100}});
  fechamento("A", "Ana", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 1}});
  const struct {
    int cursor;
    const char *mostra, *aviso;
  } casos[] = {{1, "_5/12/2026 00:00", nullptr},
               {0, "5_/12/2026 00:00", "Ana a data Início está Incorreta, por favor Verifique."}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    p.executa("delete from apuradomae");
    p.executa("delete from apuradomaedet");
    p.roteiro.limpa();
    TCxFechaCaixaSupervidor sup;
    sup.EditarCaixaGerente(QString());
    sup.BtCaixaMaeClick(sup.BtCaixaMae);
    sup.show();
    sup.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sup));
    digitaDataNoCampo(sup.DataInicio, c.cursor, "5|1220260000");
    EXPECT_EQ(sup.DataInicio->displayText(), c.mostra);
    sup.DataFim->SetText("05/12/2026 23:59");
    sup.FechamentoSigaClick(sup.FechamentoSiga);
    if (c.aviso) {
      EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.aviso)});
      EXPECT_NE(sup.ModoAtual(), TCxFechaCaixaSupervidor::Modo::Mae);
      EXPECT_EQ(valor("select count(*) from apuradomae"), "0");
      EXPECT_EQ(QApplication::focusWidget(), sup.DataInicio);
    } else {
      EXPECT_EQ(textos(), QStringList{});
      EXPECT_EQ(mae(), (QStringList{"A|100|0|DINHEIRO=1/100", "TOTAL|100|0|DINHEIRO=1/100"}));
    }
  }
}

TEST_F(CaixaMaeTest, NaTelaDoSupervisor) {
  fechamento("A", "Ana", "2026-12-14 08:00:00", "2026-12-14 12:00:00", {{"DINHEIRO", 100}});
  TCxFechaCaixaSupervidor sup;
  sup.EditarCaixaGerente(QString());
  sup.BtCaixaMaeClick(sup.BtCaixaMae);
  EXPECT_TRUE(sup.PnFechamento->isVisibleTo(&sup));
  EXPECT_EQ(sup.DataInicio->Text(), "14/12/2026   :  ");
  sup.DataInicio->SetText("14/12/2026 00:00");
  sup.DataFim->SetText("14/12/2026 23:59");
  sup.FechamentoSigaClick(sup.FechamentoSiga);
  EXPECT_EQ(sup.ModoAtual(), TCxFechaCaixaSupervidor::Modo::Mae);
  EXPECT_EQ(sup.windowTitle(), " Caixa Mãe de 14/12/2026 00:00 até 14/12/2026 23:59");
  EXPECT_EQ(sup.BtCaixaMae->text(), "Voltar Caixa Local");
  EXPECT_EQ(sup.ApuradoMae.RecordCount(), 2);
  // Supervising a mother row with an uncounted form is refused.
  sup.ApuradoMae.Locate("empresa", "A");
  sup.DbgApurado->SetSelectedIndex(5);
  sup.DbgApuradoDblClick(sup.DbgApurado);
  EXPECT_EQ(textos().back(), "Ana ainda existem lançamentos a serem conferidos !!!");
  sup.ApuradoMaeDet.Edit();
  sup.ApuradoMaeDet.FieldByName("valoroperadora")->SetAsFloat(90);
  sup.GravarClick(nullptr);
  EXPECT_EQ(valor("select concat(cast(valordiferenca as double)) from apuradomaedet where empresa='A'"), "10");
  sup.DbgApuradoDblClick(sup.DbgApurado);
  EXPECT_EQ(valor("select operadorsupervisor from apuradomae where empresa='A'"), "Ana");
  p.roteiro.limpa();
  EXPECT_THROW(sup.ApuradoMae.Edit(), EAbort);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_EQ(textos().back(), "Ana este Caixa Mãe já foi fechado impossível fazer alterações !!!");
  // Back to the local till: the closings not supervised.
  sup.BtCaixaMaeClick(sup.BtCaixaMae);
  EXPECT_EQ(sup.ModoAtual(), TCxFechaCaixaSupervidor::Modo::Supervisor);
  EXPECT_EQ(sup.BtCaixaMae->text(), "Caixa Mãe");
  EXPECT_EQ(sup.Apurado.RecordCount(), 1);
}

}  // namespace
}  // namespace kvtest
