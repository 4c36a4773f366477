// The collection screen's rules without windows or a database: the filter's
// conditions and refusals, the corrected value, the colours of the rows and
// the instalment plans of a renegotiation.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "finance/CobraImpressao.h"
#include "tests/support/KvGuardaGlobal.h"
#include "finance/CobraRegras.h"

namespace {

const QDate kHoje(2026, 6, 15);

QString valorDe(const FiltroCobranca& F, const QString& Nome) {
  for (const ParametroSql& p : F.Parametros)
    if (p.Nome == Nome) return p.Valor.toString();
  return QStringLiteral("<none>");
}

TEST(CobraRegras, FiltroPadraoPedeVencidosHaMaisDeCincoDiasEDiasInvalidosViramUm) {
  ValoresFiltroCobranca v;
  v.Dias = QStringLiteral("5");
  FiltroCobranca f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
  EXPECT_EQ(f.Condicoes, QStringLiteral("recpag.DataVencimento<:f0 and recpag.tipo='2'"));
  EXPECT_EQ(valorDe(f, QStringLiteral("f0")), QStringLiteral("2026-06-10"));
  EXPECT_EQ(f.Descricao, QStringLiteral("Todo o Arquivo (atraso<=5)"));
  // Typed the shop's way, a thousand days are a thousand, never one.
  v.Dias = QStringLiteral("1.000");
  EXPECT_EQ(MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA")).Dias, 1000);
  for (const char* d : {"", "0", "-3", "abc", "2,5"}) {
    v.Dias = QLatin1String(d);
    f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
    EXPECT_EQ(f.Dias, 1) << d;
    EXPECT_EQ(valorDe(f, QStringLiteral("f0")), QStringLiteral("2026-06-14")) << d;
  }
}

// Unticking every company drops the company condition, but a user limited to some
// companies still sees only theirs.
TEST(CobraRegras, SemEmpresaMarcadaFicaNasEmpresasDoUsuario) {
  ValoresFiltroCobranca v;
  v.Empresas = QStringList{QStringLiteral("LOJA")};
  v.EmpresasPermitidas = QStringList{QStringLiteral("LOJA"), QStringLiteral("FILIAL")};
  FiltroCobranca f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
  EXPECT_TRUE(f.Condicoes.contains(QLatin1String("recpag.Empresa in (:"))) << f.Condicoes.toStdString();
  EXPECT_EQ(f.DescricaoEmpresas, QStringLiteral("(Emp=LOJ)"));
  v.Empresas.clear();
  f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
  QStringList empresas;
  for (const ParametroSql& p : f.Parametros)
    if (p.Valor.toString() == u"LOJA" || p.Valor.toString() == u"FILIAL") empresas << p.Valor.toString();
  EXPECT_EQ(empresas, (QStringList{QStringLiteral("LOJA"), QStringLiteral("FILIAL")}));
  EXPECT_TRUE(f.DescricaoEmpresas.isEmpty());
  v.EmpresasPermitidas.clear();
  f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
  EXPECT_FALSE(f.Condicoes.contains(QLatin1String("Empresa"))) << f.Condicoes.toStdString();
}

TEST(CobraRegras, TiposDosFundosPerdidosEDosVencidos) {
  struct Caso {
    bool perdido, vencido;
    const char* tipo;
  };
  for (const Caso& c : {Caso{false, false, "recpag.tipo='2'"}, Caso{true, false, "recpag.tipo='8'"},
                        Caso{true, true, "recpag.tipo in ('8','2')"}, Caso{false, true, "recpag.tipo='2'"}}) {
    ValoresFiltroCobranca v;
    v.Perdido = c.perdido;
    v.Vencido = c.vencido;
    const FiltroCobranca f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
    EXPECT_TRUE(f.Condicoes.contains(QLatin1String(c.tipo))) << f.Condicoes.toStdString();
  }
}

TEST(CobraRegras, RecusasDeDatasEValoresETextosDaFaixa) {
  ValoresFiltroCobranca v;
  v.InicioPrevisto = QStringLiteral("31/02/2026");
  FiltroCobranca f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
  EXPECT_EQ(f.Recusa, QStringLiteral("ANA a data Início Vencimento está Incorreta, por favor Verifique."));
  EXPECT_EQ(f.CampoRecusado, QStringLiteral("InicioPrevisto"));
  v = {};
  v.DataRetorno = QStringLiteral("99/99/9999");
  EXPECT_EQ(MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA")).CampoRecusado, QStringLiteral("DataRetorno"));
  v = {};
  v.MenorValor = QStringLiteral("1,2,3");
  EXPECT_EQ(MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA")).CampoRecusado, QStringLiteral("MenorValor"));
  v = {};
  v.MenorValor = QStringLiteral("100,00");
  v.MaiorValor = QStringLiteral("1.000,00");
  f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
  EXPECT_TRUE(f.Descricao.contains(QStringLiteral(" (Valor R$ >=100,00) (Valor R$ <=1.000,00)")))
      << f.Descricao.toStdString();
  // Blank dates of the masks are not filled.
  v = {};
  v.InicioPrevisto = QStringLiteral("  /  /    ");
  v.FimPrevisto = QStringLiteral("__/__/____");
  EXPECT_FALSE(MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA")).Recusado());
}

// A filter date typed in part with its first place blank ("_5/03/2026", "  /03/2026")
// is refused naming its field, as one typed in part elsewhere is, where the criterion
// was dropped without a word and the list came out wider than asked.
TEST(CobraRegras, DataDoFiltroDigitadaEmParteRecusada) {
  struct Campo {
    QString ValoresFiltroCobranca::*valor;
    const char *nome, *rotulo;
  } campos[] = {{&ValoresFiltroCobranca::InicioPrevisto, "InicioPrevisto", "a data Início Vencimento"},
                {&ValoresFiltroCobranca::FimPrevisto, "FimPrevisto", "a data Fim Vencimento"},
                {&ValoresFiltroCobranca::InicioRealizado, "InicioRealizado", "a data Início Pagamento"},
                {&ValoresFiltroCobranca::FimRealizado, "FimRealizado", "a data Fim Pagamento"},
                {&ValoresFiltroCobranca::InicioEmissao, "InicioEmissao", "a data Início da Emissão"},
                {&ValoresFiltroCobranca::FimEmissao, "FimEmissao", "a data Fim da Emissão"},
                {&ValoresFiltroCobranca::DataRetorno, "DataRetorno", "a data Retorno"},
                {&ValoresFiltroCobranca::DataConclusao, "DataConclusao", "a data da conclusão"},
                {&ValoresFiltroCobranca::DataContato, "DataContato", "a data Contato"}};
  for (const Campo& c : campos)
    for (const char* texto : {"_5/03/2026", "5 /03/2026", "__/03/2026", "  /03/2026", "_ /  /2026", "05/03/20 6"}) {
      ValoresFiltroCobranca v;
      v.*c.valor = QLatin1String(texto);
      const FiltroCobranca f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
      EXPECT_EQ(f.CampoRecusado, QLatin1String(c.nome)) << c.nome << " " << texto;
      EXPECT_EQ(f.Recusa, QStringLiteral("ANA ") + QString::fromUtf8(c.rotulo) +
                              QStringLiteral(" está Incorreta, por favor Verifique."))
          << c.nome << " " << texto;
    }
}

// The day's first place left blank (" 5/03/2026", as the edit hands it over) is the
// 5th in every date of the panel, as in the accounts filter, where it was refused as
// incorrect; a two-digit year is still 20yy.
TEST(CobraRegras, DataDoFiltroComPrimeiraCasaEmBrancoLida) {
  for (const char* texto : {" 5/03/2026", " 5/ 3/2026", "05/03/26", " 5/03/26  ", "05/03/2026"}) {
    SCOPED_TRACE(texto);
    ValoresFiltroCobranca v;
    v.InicioPrevisto = v.FimPrevisto = v.InicioRealizado = v.FimRealizado = QLatin1String(texto);
    const FiltroCobranca f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
    EXPECT_FALSE(f.Recusado()) << f.Recusa.toStdString();
    int datas = 0;
    for (const auto& p : f.Parametros)
      if (p.Valor.typeId() == QMetaType::QDate && p.Valor.toDate() == QDate(2026, 3, 5)) ++datas;
    // Each of the four dates asks for the 5th.
    EXPECT_EQ(datas, 4);
  }
}

// The record number asked for is a whole number: one with a letter ("12A") or a
// decimal is refused naming the field, where the server read "12A" as 12 and listed
// another receivable.
TEST(CobraRegras, RegistroDoFiltroSoNumero) {
  for (const char* texto : {"12A", "12,5", "-12", "1 2"}) {
    ValoresFiltroCobranca v;
    v.Registro = QLatin1String(texto);
    const FiltroCobranca f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
    EXPECT_EQ(f.CampoRecusado, QStringLiteral("RegistroFilter")) << texto;
    EXPECT_TRUE(f.Recusa.startsWith(QStringLiteral("ANA, o campo [Registro] "))) << f.Recusa.toStdString();
  }
  ValoresFiltroCobranca v;
  v.Registro = QStringLiteral(" 12 ");
  const FiltroCobranca f = MontaFiltroCobranca(v, kHoje, QStringLiteral("ANA"));
  EXPECT_FALSE(f.Recusado());
  ASSERT_FALSE(f.Parametros.isEmpty());
  EXPECT_EQ(f.Parametros.first().Valor, QVariant(qint64(12)));
}

TEST(CobraRegras, CorrigidoDiasEOrdem) {
  EXPECT_EQ(CorrigeDebito(Currency(100.0), 0, 2, 1, 2, 0.5), Currency(100.0));
  EXPECT_EQ(CorrigeDebito(Currency(100.0), -3, 2, 1, 2, 0.5), Currency(100.0));
  EXPECT_EQ(CorrigeDebito(Currency(100.0), 10, 2, 0, 5, 0.5), Currency(102.0));  // fine only
  EXPECT_EQ(CorrigeDebito(Currency(100.0), 10, 0, 0, 2, 0.5), Currency(107.0));  // the defaults
  EXPECT_EQ(CorrigeDebito(Currency(100.0), 10, 10, 1, 2, 0.5), Currency(120.0));
  // 320,50 for 95 days at 2 % and 0,2 % a day is 387,805: the cent the grid shows.
  EXPECT_EQ(CorrigeDebito(Currency(320.5), 95, 2, 0.2, 0, 0), Currency(387.81));
  EXPECT_EQ(DiasAtraso(QDate(2026, 5, 16), kHoje), 30);
  EXPECT_EQ(OrdemDaColuna(QStringLiteral("Corrigido")), QStringLiteral("recpag.datavencimento"));
  EXPECT_EQ(OrdemDaColuna(QStringLiteral("valorprevisto; drop")), QStringLiteral("recpag.valorprevistodrop"));
}

// A half cent of a fine, a rate or interest is the cent above, as the amount is
// written: in double these sums fall just under the half (18,684999...).
TEST(CobraRegras, MeioCentavoDoCorrigidoVaiParaCima) {
  struct Caso {
    const char* nome;
    Currency obtido, esperado;
  };
  const Caso casos[] = {
      {"multa de 1 % sobre 18,50", CorrigeDebito(Currency(18.5), 1, 1, 0, 0, 0), Currency(18.69)},
      {"multa padrão de 2 % sobre 50,25", CorrigeDebito(Currency(50.25), 3, 0, 0, 2, 0), Currency(51.26)},
      {"juros de 1 % ao dia por 2 dias sobre 50,25", CorrigeDebito(Currency(50.25), 2, 0, 1, 0, 0), Currency(51.26)},
      {"encargos de 1 % sobre 18,50", CorrigidoComEncargos(Currency(18.5), 1, Currency()), Currency(18.69)},
      {"encargos de 1 % sobre 100,50 menos 0,50", CorrigidoComEncargos(Currency(100.5), 1, Currency(0.5)),
       Currency(101.01)},
      // Under the half stays below, the day's rate of four places taken once at
      // the cent: 44,95 + 0,01496835 is 44,96, not 44,9650 and then 44,97.
      {"juros padrão de 0,0333 % por 1 dia sobre 44,95", CorrigeDebito(Currency(44.95), 1, 0, 0, 0, 0.0333),
       Currency(44.96)},
      {"encargos de 0,0333 % sobre 44,95", CorrigidoComEncargos(Currency(44.95), 0.0333, Currency()), Currency(44.96)},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.nome << ": " << double(c.obtido);
  // One instalment of 18,50 due tomorrow at 1 % a day: 18,685.
  DadosPlano d;
  d.Corrigido = d.Divida = Currency(18.5);
  d.PrimeiraParcela = kHoje.addDays(1);
  d.Parcelas = QStringLiteral("1");
  d.JurosDia = 1;
  d.Hoje = kHoje;
  const PlanoParcelamento p = MontaPlano(d, QStringLiteral("ANA"));
  ASSERT_EQ(p.Linhas.size(), 1);
  EXPECT_EQ(p.Linhas[0].Valor, Currency(18.69)) << double(p.Linhas[0].Valor);
  EXPECT_EQ(p.Linhas[0].ValorSemEncargos, Currency(18.69));
  EXPECT_EQ(p.Total, Currency(18.69));
  // And 44,95 at 0,0333 % a day: 0,01496835 of interest, 44,96.
  d.Corrigido = d.Divida = Currency(44.95);
  d.JurosDia = 0.0333;
  const PlanoParcelamento abaixo = MontaPlano(d, QStringLiteral("ANA"));
  ASSERT_EQ(abaixo.Linhas.size(), 1);
  EXPECT_EQ(abaixo.Linhas[0].Valor, Currency(44.96)) << double(abaixo.Linhas[0].Valor);
  EXPECT_EQ(abaixo.Linhas[0].ValorSemEncargos, Currency(44.96));
}

TEST(CobraRegras, CoresDasLinhas) {
  struct Caso {
    int dias;
    bool marcado, focado;
    QColor fundo;
  };
  const Caso casos[] = {{10, false, false, Qt::white},          {45, false, false, QColor(0xFF, 0xA8, 0x7D)},
                        {60, false, false, Qt::red},            {90, false, false, Qt::red},
                        {91, false, false, Qt::black},          {45, true, false, Qt::cyan},
                        {120, true, true, Qt::cyan},            {45, false, true, Qt::yellow}};
  for (const Caso& c : casos) EXPECT_EQ(CorLinhaCobranca(c.dias, c.marcado, c.focado).Fundo, c.fundo) << c.dias;
  EXPECT_EQ(CorLinhaOcorrencia(3, true, true).Fundo, QColor(Qt::darkGreen));
  EXPECT_EQ(CorLinhaOcorrencia(3, false, false).Fundo, QColor(0xDF, 0xEF, 0xFF));
}

TEST(CobraRegras, PlanosDeParcelamento) {
  EXPECT_EQ(CorrigidoComEncargos(Currency(1000.0), 10, Currency(50.0)), Currency(1050.0));
  struct Caso {
    const char* nome;
    double corrigido, divida, entrada;
    QDate dataEntrada, primeira;
    const char* parcelas;
    double juros;
    const char* esperado;  // documento vencimento valor semencargos; ...
    double total;
  };
  const Caso casos[] = {
      {"sem entrada", 1000, 900, 0, {}, QDate(2026, 7, 15), "3", 0,
       "NP-01/3 15/07/2026 333.33 300;NP-02/3 15/08/2026 333.33 300;NP-03/3 15/09/2026 333.34 300", 1000},
      {"com entrada", 1000, 900, 100, kHoje, QDate(2026, 7, 15), "03", 0,
       "NP-00/3 15/06/2026 100 100;NP-01/3 15/07/2026 300 266.66;NP-02/3 15/08/2026 300 266.66;"
       "NP-03/3 15/09/2026 300 266.68",
       1000},
      {"dia 31", 100, 100, 0, {}, QDate(2027, 1, 31), "3", 0,
       "NP-01/3 31/01/2027 33.33 33.33;NP-02/3 28/02/2027 33.33 33.33;NP-03/3 31/03/2027 33.34 33.34", 100},
      // Before today no interest; 30 days ahead 1% a day of 50,00 is 15,00.
      {"passado", 100, 100, 0, {}, QDate(2026, 5, 15), "2", 1,
       "NP-01/2 15/05/2026 50 50;NP-02/2 15/06/2026 50 50", 100},
      {"juros", 100, 100, 0, {}, QDate(2026, 7, 15), "1", 0.5, "NP-01/1 15/07/2026 115 115", 115},
  };
  for (const Caso& c : casos) {
    DadosPlano d;
    d.Corrigido = Currency(c.corrigido);
    d.Divida = Currency(c.divida);
    d.Entrada = Currency(c.entrada);
    d.DataEntrada = c.dataEntrada;
    d.PrimeiraParcela = c.primeira;
    d.Parcelas = QLatin1String(c.parcelas);
    d.JurosDia = c.juros;
    d.Hoje = kHoje;
    const PlanoParcelamento p = MontaPlano(d, QStringLiteral("ANA"));
    ASSERT_FALSE(p.Recusado()) << c.nome;
    QStringList linhas;
    for (const ParcelaPlano& l : p.Linhas)
      linhas << QStringLiteral("%1 %2 %3 %4")
                    .arg(l.Documento, l.Vencimento.toString(QStringLiteral("dd/MM/yyyy")))
                    .arg(static_cast<double>(l.Valor))
                    .arg(static_cast<double>(l.ValorSemEncargos));
    EXPECT_EQ(linhas.join(u';'), QLatin1String(c.esperado)) << c.nome;
    EXPECT_EQ(p.Total, Currency(c.total)) << c.nome;
  }
  DadosPlano d;
  d.PrimeiraParcela = QDate(2026, 7, 1);
  for (const char* n : {"0", "-2", "", "x"}) {
    d.Parcelas = QLatin1String(n);
    EXPECT_EQ(MontaPlano(d, QStringLiteral("ANA")).CampoRecusado, QStringLiteral("PagamentoParcelas")) << n;
  }
  d.PrimeiraParcela = {};
  d.Parcelas = QStringLiteral("2");
  EXPECT_EQ(MontaPlano(d, QStringLiteral("ANA")).CampoRecusado, QStringLiteral("PrimeiraParcela"));
  // An entry above the corrected debt would make the instalments negative.
  d.PrimeiraParcela = QDate(2026, 7, 1);
  d.Corrigido = Currency(100.0);
  d.Entrada = Currency(100.01);
  d.DataEntrada = kHoje;
  EXPECT_EQ(MontaPlano(d, QStringLiteral("ANA")).CampoRecusado, QStringLiteral("PgValorEntrada"));
  EXPECT_TRUE(ClausulaForo(QStringLiteral("Recife - PE")).contains(QStringLiteral("Comarca de Recife - PE,")));
  EXPECT_TRUE(ClausulaForo(QString()).contains(QStringLiteral("Comarca de Salvador")));
}

TEST(CobraRegras, TextosDoInstrumentoDoReciboEDaListaDeImpressao) {
  kvtest::GuardaGlobal singular{MoedaSingular, QStringLiteral("REAL")}, plural{MoedaPlural, QStringLiteral("REAIS")};
  EXPECT_EQ(ClausulaPagamento(3, QDate(2026, 9, 30), Currency(1050.5)).section(QStringLiteral(", a qual"), 0, 0).toStdString(),
            std::string("O(s) Devedor(es) pagará(ão) o valor confessado, em (3) parcelas, vincendas no dia 30 de cada "
                           "mês, amortizadas em Nota Promissória no valor Total de R$ 1.050,50 (UM MIL, CINQUENTA REAIS E "
                           "CINQUENTA CENTAVOS)"));
  EXPECT_EQ(QuantidadeParcelas(QStringLiteral("03")), 3);
  EXPECT_EQ(QuantidadeParcelas(QStringLiteral("x")), 0);
  EXPECT_EQ(DataInstrumento(QString(), kHoje), QStringLiteral("Segunda 15 de Junho de 2026"));
  // The history over lines of 78 characters, the value beside the first.
  const QStringList corpo = CorpoReciboCobranca(QString(50, u'A') + u' ' + QString(50, u'B'), Currency(1234.5));
  ASSERT_GE(corpo.size(), 5);
  EXPECT_EQ(corpo[2], QString(50, u'A').leftJustified(78) + QStringLiteral("|  1.234,50"));
  EXPECT_EQ(corpo[3], QString(50, u'B').leftJustified(78) + u'|');
  EXPECT_EQ(corpo[0].indexOf(u'|'), 78);
  EXPECT_EQ(corpo.last(), QStringLiteral("Servindo assim como comprovante de quitação."));
  // The print list: every entry's kind, the letters numbered, the blanks nothing.
  int carta = 0;
  const QStringList entradas = EntradasImpressaoCobranca();
  ASSERT_EQ(entradas.size(), 11);
  EXPECT_EQ(TipoImpressaoCobranca(entradas[0]), ImpressaoCobranca::Sintetica);
  EXPECT_EQ(TipoImpressaoCobranca(entradas[2]), ImpressaoCobranca::AvisoDebito);
  EXPECT_EQ(TipoImpressaoCobranca(entradas[6], &carta), ImpressaoCobranca::Carta);
  EXPECT_EQ(carta, 4);
  EXPECT_EQ(TipoImpressaoCobranca(entradas[8]), ImpressaoCobranca::Recibo);
  EXPECT_EQ(TipoImpressaoCobranca(entradas[10]), ImpressaoCobranca::Nenhuma);
}

}  // namespace
