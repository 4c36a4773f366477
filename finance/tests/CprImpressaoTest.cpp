// The accounts screen's prints against the test server: the listing work
// table with contacts and marks, the collection roll's average delay against
// an independent sum, the text export read back byte by byte, the totals per
// party and month against SQL sums (13 parties print, 14 are refused), the
// duplicates and the full invoice's marks, the custody amounts, and the
// cheques: the default layouts a bank gets, the checks before printing, the
// items printed at the stored positions and two lines of words at most.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "common/core/Dinheiro.h"
#include "finance/ChequeRegras.h"
#include "finance/CprImpressaoRegras.h"
#include "finance/gui/ChequeImpressao.h"
#include "finance/gui/UntFuncoesFinanceiro_Impressao.h"
#include "finance/tests/CprContasTeste.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvWindows1252.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest {
namespace {

TEST(CprImpressaoRegras, ListagensProdutoresEVisibilidade) {
  const struct {
    const char* nome;
    bool fast;
    ProdutorListagem produtor;
    bool apenas;
  } casos[] = {{"Listagem Sintética", false, ProdutorListagem::Lista, true},
               {"Listagem Sintética", true, ProdutorListagem::ListaFast, true},
               {"Listagem Analítica", false, ProdutorListagem::Analitica, true},
               {"Romaneio de Cobrança", false, ProdutorListagem::Lista, true},
               {"Listagem Fr3", true, ProdutorListagem::Fr3, true},
               {"Gerar Arquivo TXT", true, ProdutorListagem::Texto, true},
               {"Total por cliente", false, ProdutorListagem::TotalPor, false},
               {"Fatura", false, ProdutorListagem::Fatura, false},
               {"Fatura Completa", false, ProdutorListagem::FaturaCompleta, true},
               {"Cópia de Cheque", false, ProdutorListagem::CopiaCheque, false},
               {"Compromisso de depósito", false, ProdutorListagem::Compromisso, true},
               {"Meu relatório", false, ProdutorListagem::Nenhum, true}};
  for (const auto& c : casos) {
    EXPECT_EQ(ProdutorDaListagem(QString::fromUtf8(c.nome), c.fast), c.produtor) << c.nome;
    EXPECT_EQ(ApenasSelecionadosVisivel(QString::fromUtf8(c.nome), false), c.apenas) << c.nome;
  }
  EXPECT_FALSE(ApenasSelecionadosVisivel(QStringLiteral("Meu relatório"), true));
  for (const auto& [doc, fatura] : {std::pair{"VN-10-F02", "VN-10"}, {"VN-10", "VN-10"}, {"-F1", ""}})
    EXPECT_EQ(FaturaDoDocumento(QLatin1String(doc)), QLatin1String(fatura));
}

TEST(CprImpressaoRegras, CustodiaPorDiaAntecipado) {
  // 3 % a month is 0,1 % a day: ten days early takes 1,00 of 100,00.
  const struct {
    double previsto;
    QDate vencimento, custodia;
    double taxa, real;
  } casos[] = {{100, {2026, 6, 25}, {2026, 6, 15}, 3, 99},
               {100, {2026, 6, 5}, {2026, 6, 15}, 3, 101},  // after the due date the amount grows
               {100, {2026, 6, 15}, {2026, 6, 15}, 3, 100},
               {250.5, {2026, 7, 15}, {2026, 6, 15}, 1.5, 250.5 - 30 * 250.5 / 100 * 0.05}};
  for (const auto& c : casos)
    EXPECT_NEAR(double(ValorCustodiado(Currency(c.previsto), c.vencimento, c.custodia, c.taxa)), c.real, 0.005)
        << c.previsto;
  // The discount of a day's half cent goes to the cent away from zero, as any
  // amount is written: 10,50 at 1 % thirty days early loses 0,105.
  const struct {
    double previsto;
    QDate vencimento;
    double taxa;
    const char* real;
  } meios[] = {{10.5, {2026, 7, 15}, 1, "10,39"},   // 0,105 off
               {10.5, {2026, 6, 5}, 1, "10,54"},    // ten days late: 0,035 on
               {10.5, {2026, 7, 10}, 2, "10,32"},   // 25 days at 2 %: 0,175 off
               {10.5, {2026, 6, 20}, 2, "10,46"}};  // five days early at 2 %: 0,035 off
  for (const auto& c : meios)
    EXPECT_EQ(TextoDinheiro(ValorCustodiado(Currency(c.previsto), c.vencimento, QDate(2026, 6, 15), c.taxa)),
              QLatin1String(c.real))
        << c.vencimento.toString().toStdString();
  QList<LinhaCustodiaSim> l{{1, {2026, 6, 25}, Currency(100.0), {}, {}}, {2, {2026, 7, 15}, Currency(200.0), {}, {}}};
  const SimulacaoCustodia s = SimulaCustodia(l, QDate(2026, 6, 15), 3);
  EXPECT_DOUBLE_EQ(double(s.Bruto), 300);
  EXPECT_DOUBLE_EQ(double(s.Liquido), 99 + 194);
  EXPECT_DOUBLE_EQ(double(s.Perda), 7);
  EXPECT_EQ(l[1].Custodia, QDate(2026, 6, 15));
}

TEST(CprImpressaoRegras, ExtensoDoChequeEmDuasLinhas) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  const TextosCheque t = MontaTextosCheque(Currency(777777777.77), QDate(2026, 3, 7));
  EXPECT_EQ(t.Valor, QStringLiteral("* 777.777.777,77 *"));
  EXPECT_EQ(t.Dia, QStringLiteral("07"));
  EXPECT_EQ(t.Mes, QStringLiteral("Março"));
  EXPECT_EQ(t.Ano, QStringLiteral("2026"));
  const QStringList linhas = LinhasExtensoCheque(t.Extenso);
  ASSERT_GE(linhas.size(), 3);  // the words of this amount take three lines
  EXPECT_EQ(linhas.join(u' '), t.Extenso);
  LayoutCheque l;
  for (int i = 0; i < ItensCheque; ++i) l.Posicoes[size_t(i)] = {10 + 20 * i, 30 + 5 * i};
  TChequeImpressao f({t.Valor, QStringLiteral("FORNECEDOR X"), QStringLiteral("SALVADOR"), t.Dia, t.Mes, t.Ano, linhas}, l);
  ASSERT_TRUE(f.Relatorio()->Prepare());
  const kv::rel::Paginas& pg = f.Relatorio()->Pages();
  ASSERT_EQ(pg.Quantidade(), 1);
  QStringList impressos;
  for (const kv::rel::Item& i : pg.Lista[0].Itens) {
    if (i.Tipo != kv::rel::TipoItem::Texto || i.Texto.isEmpty()) continue;
    impressos << i.Texto;
    // Each item at its stored position on the cheque (no margin on the left).
    const char* const nomes[] = {"Valor", "ValorExtenso1", "ValorExtenso2", "Nominal", "Cidade", "Dia", "Mes", "Ano"};
    for (int k = 0; k < ItensCheque; ++k)
      if (i.Elemento == QLatin1String(nomes[k])) {
        EXPECT_NEAR(i.Ret.left(), l.Posicoes[size_t(k)].Left, 1.0) << nomes[k];
        EXPECT_NEAR(i.Ret.top(), l.Posicoes[size_t(k)].Top, 2.0) << nomes[k];
      }
  }
  EXPECT_TRUE(impressos.contains(linhas[0]));
  EXPECT_TRUE(impressos.contains(linhas[1]));
  EXPECT_FALSE(impressos.contains(linhas[2]));
  EXPECT_TRUE(impressos.contains(QStringLiteral("FORNECEDOR X")));
}

class CprImpressao : public CprContasTeste {
public:
  void SetUp() override {
    CprContasTeste::SetUp();
    cadastros();
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
  }
  QString entrada(const char* Tipo, const QString& Doc, double Previsto, const char* Vencimento, const QString& Cliente,
                  double Real = 0, const char* Pago = nullptr) const {
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,"
                             "datavencimento,datapagamento,tipolancamento,empresa,clienteconta,conciliado,historico,"
                             "numerodocumento,nf) values ('%1','%2','%3',%4,%5,'2026-01-02','%6',%7,'NORMAL','LOJA',"
                             "'BANCO 1','NÃO','Compra; à vista','123','NF1')")
                  .arg(QLatin1String(Tipo), Doc, Cliente)
                  .arg(Previsto)
                  .arg(Real)
                  .arg(QLatin1String(Vencimento), Pago ? QStringLiteral("'%1'").arg(QLatin1String(Pago)) : QStringLiteral("null")));
    return valor(QStringLiteral("select recno from recpag where documento='%1'").arg(Doc));
  }
  void marca(const QString& Recno) const {
    p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) values ('" + Recno + "')");
  }
  PedidoLista todos(TipoConta Tipo) const {
    PedidoLista l;
    l.Tipo = Tipo;
    l.Clausula = QStringLiteral("1=1");
    return l;
  }
  // The duplicates of every receivable, written as the accounts list prints them
  // (that many rows), and the columns asked of each row written, joined by "|".
  QStringList duplicatas(int Escritas, const QString& Colunas) const {
    const auto [n, r] = duplicatas(Colunas.toUtf8().constData());
    EXPECT_EQ(n, Escritas);
    return r;
  }
  // The duplicates of every entry, in their order: the count written and each
  // work row's Colunas joined by "|".
  std::pair<int, QStringList> duplicatas(const char* Colunas) const {
    const SessaoFinanceiro s = sessao();
    TZQuery lista(s.Rede);
    AbreConsulta(&lista, s.Rede, QStringLiteral("select * from recpag order by recno"));
    TZConnection* local = EscolheConexao(&KvDb->Local, s.Rede);
    const int n = PreencheDuplicatas(s, local, lista);
    TZQuery d(local);
    AbreConsulta(&d, local, QStringLiteral("select concat_ws('|',%1) from ").arg(QLatin1String(Colunas)) +
                                s.TabelaMaquina(QStringLiteral("impdup")) + QStringLiteral(" order by recno"));
    QStringList r;
    for (d.First(); !d.Eof(); d.Next()) r << d.Fields(0)->AsString();
    return {n, r};
  }
};

TEST_F(CprImpressao, TrabalhoComContatosMarcasEAtraso) {
  p.executa("update cliente set fonecomercial='',foneresidencial='3333-1111',enderecocob='',endereco='RUA A' "
            "where fantasia='JOAO'");
  p.executa("update fornec set fonecomercial='4444-2222' where fantasia='FORNECEDOR X'");
  const QString a = entrada("2", "A", 100, "2026-06-01", "JOAO");
  entrada("2", "B", 50, "2026-06-02", "NINGUEM");
  // JOAO paid two receipts late: 10 and 20 days, and one 3 days late (not counted).
  entrada("4", "P1", 10, "2026-05-01", "JOAO", 10, "2026-05-11");
  entrada("4", "P2", 10, "2026-04-01", "JOAO", 10, "2026-04-21");
  entrada("4", "P3", 10, "2026-04-01", "JOAO", 10, "2026-04-04");
  const SessaoFinanceiro s = sessao();
  const QDate hoje(2026, 6, 15);
  TZQuery lista(s.Rede);
  AbreConsulta(&lista, s.Rede, QStringLiteral("select * from recpag where tipo='2' order by recno"));
  EXPECT_EQ(PreencheTrabalhoListagem(s, TipoConta::Receber, lista, false, {}, false, hoje), 2);
  const QString t = p.amb.bancoTmp() + ".temprecpaga0";
  EXPECT_EQ(linhas("select concat_ws('|',cliente,telefone,endereco,round(valorprevisto,2)) from " + t + " order by recno"),
            (QStringList{"JOAO|3333-1111|RUA A|100.00", "NINGUEM|||50.00"}));
  MediaAtrasoCobranca(s, QDate(2026, 6, 15));
  const QString independente = valor(
      "select round(avg(datediff(datapagamento,datavencimento)),4) from recpag where cliente='JOAO' and tipo='4' and "
      "datediff(datapagamento,datavencimento)>5 and datapagamento>'2025-12-17'");
  EXPECT_EQ(valor("select round(ate7,4) from " + t + " where cliente='JOAO'"), independente);
  EXPECT_EQ(independente, QStringLiteral("15.0000"));
  EXPECT_EQ(valor("select round(ate7,4) from " + t + " where cliente='NINGUEM'"), QStringLiteral("0.0000"));
  // Only the marked rows; none marked gives none.
  EXPECT_EQ(PreencheTrabalhoListagem(s, TipoConta::Receber, lista, true, {}, false, hoje), 0);
  EXPECT_EQ(PreencheTrabalhoListagem(s, TipoConta::Receber, lista, true, {a}, true, hoje), 1);
  EXPECT_EQ(valor("select concat_ws('|',empresa,tipo) from " + t), QStringLiteral("LOJA|2"));
  AbreConsulta(&lista, s.Rede, QStringLiteral("select * from recpag where tipo='2' order by recno"));
  p.executa("update recpag set tipo='1', cliente='FORNECEDOR X' where documento='A'");
  AbreConsulta(&lista, s.Rede, QStringLiteral("select * from recpag where tipo='1'"));
  PreencheTrabalhoListagem(s, TipoConta::Pagar, lista, false, {}, false, hoje);
  EXPECT_EQ(valor("select concat_ws('|',telefone,endereco) from " + t), QStringLiteral("4444-2222|"));
}

// Suppliers and employees of one name in two shops, FILIAL's entered first:
// each listed entry takes the phone of its own company's party, where every
// entry took FILIAL's.
TEST_F(CprImpressao, ContatoDaParteDaEmpresaDoLancamento) {
  p.executa("delete from fornec where fantasia='FORNECEDOR X'");
  p.executa("insert into fornec (fantasia,empresa,fonecomercial) values ('FORNECEDOR X','FILIAL','1111-0000'),"
            "('FORNECEDOR X','LOJA','2222-0000')");
  p.executa("delete from vendedor where nome='PEDRO'");
  p.executa("insert into vendedor (nome,apelido,empresa,fonecomercial) values ('PEDRO','PEDRO2','FILIAL','3333-0000'),"
            "('PEDRO','PEDRO','LOJA','4444-0000')");
  entrada("1", "F1", 10, "2026-06-01", "FORNECEDOR X");
  entrada("1", "F2", 10, "2026-06-02", "FORNECEDOR X");
  entrada("5", "C1", 10, "2026-06-01", "PEDRO");
  entrada("5", "C2", 10, "2026-06-02", "PEDRO");
  p.executa("update recpag set empresa='FILIAL' where documento in ('F2','C2')");
  const SessaoFinanceiro s = sessao();
  const QString t = p.amb.bancoTmp() + ".temprecpaga0";
  const struct {
    TipoConta Tipo;
    const char* Selecao;
    QStringList Esperado;
  } casos[] = {{TipoConta::Pagar, "tipo='1'", {"LOJA|F1|2222-0000", "FILIAL|F2|1111-0000"}},
               {TipoConta::ComissaoPagar, "tipo='5'", {"LOJA|C1|4444-0000", "FILIAL|C2|3333-0000"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Selecao);
    TZQuery lista(s.Rede);
    AbreConsulta(&lista, s.Rede, QStringLiteral("select * from recpag where ") + c.Selecao + " order by recno");
    EXPECT_EQ(PreencheTrabalhoListagem(s, c.Tipo, lista, false, {}, false, QDate(2026, 6, 15)), 2);
    EXPECT_EQ(linhas("select concat_ws('|',empresa,documento,telefone) from " + t + " order by recno"), c.Esperado);
  }
  // A company with no party of that name: the first entered.
  EXPECT_EQ(ProcuraContatoParte(s.Rede, TipoConta::Pagar, "FORNECEDOR X", "OUTRA").Telefone, "1111-0000");
}

// The printed listings' corrected value: from the day after the due date the
// settings' fine (2 %) and daily interest (0,5 %), whatever the customer's own
// terms (JOAO: 10 % and 1 %) and the list's figure (999 here); the templated
// listings (Fast) keep the list's figure.
TEST_F(CprImpressao, CorrigidoDasListagensPelasTaxasDaConfiguracao) {
  entrada("2", "D10", 100, "2026-06-05", "JOAO");  // 10 days late: 100 + 2 + 5
  entrada("2", "D01", 100, "2026-06-14", "JOAO");  // 1 day: 100 + 2 + 0,50
  entrada("2", "D00", 100, "2026-06-15", "JOAO");  // due today: no fine yet
  entrada("2", "DM1", 100, "2026-06-16", "JOAO");
  const SessaoFinanceiro s = sessao();
  TZQuery lista(s.Rede);
  AbreConsulta(&lista, s.Rede, QStringLiteral("select recpag.*, 999 as corrigido from recpag where tipo='2' order by recno"));
  const QString t = p.amb.bancoTmp() + ".temprecpaga0";
  const QString corrigidos = "select concat(documento,'=',round(corrigido,2)) from " + t + " order by recno";
  PreencheTrabalhoListagem(s, TipoConta::Receber, lista, false, {}, false, QDate(2026, 6, 15));
  EXPECT_EQ(linhas(corrigidos), (QStringList{"D10=107.00", "D01=102.50", "D00=100.00", "DM1=100.00"}));
  PreencheTrabalhoListagem(s, TipoConta::Receber, lista, false, {}, true, QDate(2026, 6, 15));
  EXPECT_EQ(linhas(corrigidos), (QStringList{"D10=999.00", "D01=999.00", "D00=999.00", "DM1=999.00"}));
}

// The templated listings (Fast) keep each row's company whole, as the built-in
// ones do: the heading is the company's own (logo and full name) found by it,
// and two companies that begin alike stay apart, where the first four letters
// ("MATR", "LOJA") found no company, headed the listing with the settings' shop
// and printed "LOJA 1" and "LOJA 2" as one.
TEST_F(CprImpressao, ListagemFastComEmpresaInteira) {
  for (const char* e : {"MATRIZ", "LOJA 1", "LOJA 2"})
    p.executa(QStringLiteral("insert into empresa (descricao,empresanomecompleto,logomarca) values ('%1','%1 "
                             "COMERCIO LTDA','logo')")
                  .arg(QLatin1String(e)));
  entrada("2", "M1", 10, "2026-06-01", "JOAO");
  entrada("2", "L1", 20, "2026-06-02", "JOAO");
  entrada("2", "L2", 30, "2026-06-03", "JOAO");
  p.executa("update recpag set empresa='MATRIZ' where documento='M1'");
  p.executa("update recpag set empresa='LOJA 1' where documento='L1'");
  p.executa("update recpag set empresa='LOJA 2' where documento='L2'");
  const SessaoFinanceiro s = sessao();
  TZQuery lista(s.Rede);
  AbreConsulta(&lista, s.Rede, QStringLiteral("select * from recpag where documento in ('M1','L1','L2') order by recno"));
  const QString t = p.amb.bancoTmp() + ".temprecpaga0";
  for (const bool fast : {false, true}) {
    ASSERT_EQ(PreencheTrabalhoListagem(s, TipoConta::Receber, lista, false, {}, fast, QDate(2026, 6, 15)), 3);
    EXPECT_EQ(linhas("select concat(documento,'=',empresa) from " + t + " order by recno"),
              (QStringList{"M1=MATRIZ", "L1=LOJA 1", "L2=LOJA 2"}))
        << fast;
  }
  // The heading the templated listing reads for its first row's company.
  TZQuery cabecalho(s.Rede);
  AbreEmpresaDoModelo(&cabecalho, s.Rede, valor("select empresa from " + t + " order by recno limit 1"));
  EXPECT_EQ(cabecalho.FieldByName(QStringLiteral("empresanomecompleto"))->AsString(),
            QStringLiteral("MATRIZ COMERCIO LTDA"));
}

TEST_F(CprImpressao, ArquivoTextoEmWindows1252) {
  const QString a = entrada("1", QStringLiteral("AÇÃO-1"), 1234.5, "2026-06-01", "FORNECEDOR X");
  entrada("1", "B", 2, "2026-06-02", "FORNECEDOR X");
  QTemporaryDir pasta;
  SessaoFinanceiro s = sessao();
  s.PastaPrograma = pasta.path();
  TZQuery lista(s.Rede);
  AbreConsulta(&lista, s.Rede, QStringLiteral("select * from recpag order by recno"));
  QString erro;
  const QString arq = ExportaTextoContas(s, lista, false, {}, QStringLiteral("\\pagar.txt"), &erro);
  ASSERT_EQ(arq, pasta.filePath(QStringLiteral("txt/pagar.txt"))) << erro.toStdString();
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  EXPECT_TRUE(b.endsWith("\r\n"));
  EXPECT_EQ(b.count("\r\n"), 2);
  EXPECT_EQ(b.count('\n'), 2);
  EXPECT_TRUE(b.contains(TextoWindows1252(QStringLiteral("AÇÃO-1"))));
  const QStringList l = TextoDeWindows1252(b).split(QStringLiteral("\r\n"));
  const QStringList c = l[0].split(u';');
  ASSERT_GT(c.size(), 24);
  EXPECT_EQ(c[0], a);
  EXPECT_EQ(c[1], QStringLiteral("LOJA"));
  EXPECT_EQ(c[6], QStringLiteral("AÇÃO-1"));
  EXPECT_EQ(c[7], QStringLiteral("02/01/2026"));
  EXPECT_EQ(c[10], QStringLiteral("1234,5"));
  EXPECT_EQ(c[11], QString());
  EXPECT_TRUE(l[0].endsWith(u';'));
  // The rest holds no column twice and no blob (the history).
  EXPECT_FALSE(l[0].contains(QStringLiteral("Compra")));
  // Read back by Python: Windows-1252, CR LF ends, the 23 fixed columns then
  // the rest, each value followed by ";".
  {
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys\n"
                             "b = open(sys.argv[1], 'rb').read()\n"
                             "assert b.count(b'\\r\\n') == b.count(b'\\n') == 2, 'line ends'\n"
                             "t = b.decode('cp1252')\n"
                             "for l in t.split('\\r\\n')[:-1]:\n"
                             "    c = l.split(';')\n"
                             "    assert c[-1] == '' and len(c) > 24, len(c)\n"
                             "    print(c[0], c[6], c[7], c[10], c[22] == '', sep='|')\n"),
              arq});
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).value(0),
              a + QStringLiteral("|AÇÃO-1|02/01/2026|1234,5|True"));
  }
  // Marked only, with nothing marked: an empty file, still written.
  EXPECT_FALSE(ExportaTextoContas(s, lista, true, {}, QStringLiteral("pagar.txt"), &erro).isEmpty());
  EXPECT_EQ(QFile(arq).size(), 0);
}

TEST_F(CprImpressao, TotalPorParteAteTrezeColunas) {
  for (int i = 1; i <= 13; ++i) {
    const QString c = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
    entrada("2", c + "-1", i, "2026-06-10", c);
    entrada("2", c + "-2", 0.5 * i, "2026-06-20", c);
    if (i % 3 == 0) entrada("2", c + "-3", 7, "2026-07-01", c);
  }
  const SessaoFinanceiro s = sessao();
  const TotaisPorParte t = CalculaTotaisPorParte(s, todos(TipoConta::Receber));
  ASSERT_TRUE(t.Recusa.isEmpty());
  ASSERT_EQ(t.Partes.size(), 13);
  ASSERT_EQ(t.Meses.size(), 2);
  const TabelasTotais tab = GravaTotaisPorParte(s, t);
  const QString db = p.amb.bancoTmp() + u'.';
  for (int u = 1; u <= 13; ++u) {
    const QString parte = valor(QStringLiteral("select cliente%1 from ").arg(u) + db + tab.Cabecalho);
    for (const char* mes : {"6", "7"}) {
      const QString esperado = valor(QStringLiteral("select round(coalesce(sum(valorprevisto),0),2) from recpag where "
                                                    "cliente='%1' and month(datavencimento)=%2")
                                         .arg(parte, QLatin1String(mes)));
      const QString obtido = valor(QStringLiteral("select round(coalesce(cliente%1,0),2) from ").arg(u) + db + tab.Valores +
                                   QStringLiteral(" where month(datavencimento)=%1").arg(QLatin1String(mes)));
      EXPECT_EQ(obtido, esperado) << parte.toStdString() << " " << mes;
    }
  }
  LiberaTotaisPorParte(s, tab);
  EXPECT_EQ(valor("select count(*) from information_schema.tables where table_name='" + tab.Valores + "'"), "0");
  entrada("2", "C14-1", 1, "2026-06-10", "C14");
  const TotaisPorParte r = CalculaTotaisPorParte(s, todos(TipoConta::Receber));
  EXPECT_TRUE(r.Recusa.endsWith(QStringLiteral(", relatório excede 13 colunas máximo previstas para este relatório!")));
}

// A party written apart only in case, accents or trailing blanks in other months
// is the database's same party: each month's sum goes to its column, nothing
// vanishes from the report.
TEST_F(CprImpressao, TotalPorParteJuntaAsGrafiasDoMesmoNome) {
  entrada("2", "D-1", 100, "2026-06-10", "JOSE");
  entrada("2", "D-2", 200, "2026-07-10", "JOSÉ");
  entrada("2", "D-3", 50, "2026-07-15", "ANA");
  entrada("2", "D-4", 70, "2026-08-10", "ana ");
  const TotaisPorParte t = CalculaTotaisPorParte(sessao(), todos(TipoConta::Receber));
  ASSERT_TRUE(t.Recusa.isEmpty());
  ASSERT_EQ(t.Partes.size(), 2);
  const int jose = t.Partes.indexOf(QStringLiteral("JOSE")) >= 0 ? int(t.Partes.indexOf(QStringLiteral("JOSE")))
                                                                  : int(t.Partes.indexOf(QStringLiteral("JOSÉ")));
  const int ana = 1 - jose;
  ASSERT_GE(jose, 0);
  QStringList meses;
  double soma = 0;
  for (int m = 0; m < t.Meses.size(); ++m) {
    meses << t.Meses[m].toString(QStringLiteral("MM")) + u'|' + QString::number(t.Valores[m][jose]) + u'|' +
                 QString::number(t.Valores[m][ana]);
    for (double v : t.Valores[m]) soma += v;
  }
  EXPECT_EQ(meses, (QStringList{"06|100|0", "07|200|50", "08|0|70"}));
  EXPECT_DOUBLE_EQ(soma, 420);
}

// The duplicate of a customer whose address and number are as long as the register
// holds them, of a document of the 20 characters a receivable holds: written whole,
// where the duplicates were refused and nothing printed.
TEST_F(CprImpressao, DuplicataComEnderecoEDocumentoDoTamanhoDoCadastro) {
  const QString rua = QStringLiteral("DOS BANDEIRANTES PAULISTAS DO SERTAO DO RIO SAO FRANCISCO AL");
  ASSERT_EQ(rua.size(), 60);
  p.executa(QStringLiteral("update cliente set endereco='") + rua +
            QStringLiteral("',numero='1234567890' where fantasia='JOAO'"));
  entrada("2", "VN-000000000001-F001", 10, "2026-07-01", "JOAO");
  EXPECT_EQ(duplicatas(1, QStringLiteral("endereco,duplicata,fatura")),
            QStringList{rua + QStringLiteral(",1234567890|VN-000000000001-F001|VN-000000000001")});
}

TEST_F(CprImpressao, DuplicatasEFaturaCompleta) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  p.executa("update cliente set nome='JOAO DA SILVA ME',endereco='RUA A',numero='10',cgc='',cpf='111.444.777-35',"
            "fonecomercial='',foneresidencial='3333' where fantasia='JOAO'");
  const QString a = entrada("2", "VN-1-F01", 100, "2026-07-01", "JOAO");
  const QString b = entrada("2", "VN-1-F02", 0.01, "2026-08-01", "JOAO");
  const QString c = entrada("2", "AVULSO", 1000000, "2026-08-01", "NINGUEM");
  const SessaoFinanceiro s = sessao();
  const auto [n, r] = duplicatas("cliente,endereco,cpfcgc,fonefax,fatura,duplicata,extenso");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(r, (QStringList{"JOAO DA SILVA ME|RUA A,10|111.444.777-35|3333|VN-1|VN-1-F01|CEM REAIS",
                            "JOAO DA SILVA ME|RUA A,10|111.444.777-35|3333|VN-1|VN-1-F02|UM CENTAVO",
                            "||||AVULSO|AVULSO|UM MILHAO DE REAIS"}));
  // The full invoice: no mark, one customer written two ways, two customers; a
  // mark on an entry the list does not show is none of the invoice's.
  const QList<qint64> naLista{a.toLongLong(), b.toLongLong(), c.toLongLong()};
  EXPECT_FALSE(ConfereMarcasFatura(s, naLista).Recusa.isEmpty());
  marca(a);
  p.executa("update recpag set cliente='joao' where recno=" + b);
  marca(b);
  MarcasFatura m = ConfereMarcasFatura(s, naLista);
  EXPECT_TRUE(m.Recusa.isEmpty());
  EXPECT_EQ(m.Cliente, QStringLiteral("JOAO"));
  const QString t = GravaTabelaFatura(s, m.Recnos);
  EXPECT_EQ(linhas("select concat_ws('|',documento,round(valorprevisto,2),valorextenso) from " + t + " order by recno"),
            (QStringList{"VN-1-F01|100.00|CEM REAIS", "VN-1-F02|0.01|UM CENTAVO"}));
  LiberaTabelaFatura(s, t);
  marca(c);
  m = ConfereMarcasFatura(s, naLista);
  EXPECT_TRUE(m.Recusa.endsWith(QStringLiteral("diferentes para emissão da fatura, resolva isso !!!")));
  m = ConfereMarcasFatura(s, {a.toLongLong(), b.toLongLong()});
  EXPECT_TRUE(m.Recusa.isEmpty()) << m.Recusa.toStdString();
  EXPECT_EQ(m.Recnos, (QList<qint64>{a.toLongLong(), b.toLongLong()}));
}

// A customer name two shops' customers bear (FILIAL's entered first): each
// duplicate takes the customer of its entry's company, one of a company without
// its own the first entered, where every duplicate took FILIAL's.
TEST_F(CprImpressao, DuplicatasComClienteDaEmpresaDoLancamento) {
  p.executa("delete from cliente where fantasia='JOAO'");
  p.executa("insert into cliente (fantasia,nome,cpf,empresa) values ('JOAO','JOAO DA FILIAL','111.444.777-35','FILIAL'),"
            "('JOAO','JOAO DA LOJA','529.982.247-25','LOJA')");
  const struct {
    const char* Documento;
    const char* Empresa;
    const char* Esperado;
  } casos[] = {{"VN-1-F01", "LOJA", "JOAO DA LOJA|529.982.247-25"},
               {"VN-2-F01", "FILIAL", "JOAO DA FILIAL|111.444.777-35"},
               {"VN-3-F01", "LOJA", "JOAO DA LOJA|529.982.247-25"},
               {"VN-4-F01", "OUTRA", "JOAO DA FILIAL|111.444.777-35"}};
  QStringList esperado;
  for (const auto& c : casos) {
    p.executa(QStringLiteral("update recpag set empresa='%1' where recno=%2")
                  .arg(QLatin1String(c.Empresa), entrada("2", QLatin1String(c.Documento), 10, "2026-07-01", "JOAO")));
    esperado << QLatin1String(c.Esperado);
  }
  const auto [n, r] = duplicatas("cliente,cpfcgc");
  ASSERT_EQ(n, 4);
  EXPECT_EQ(r, esperado);
}

TEST_F(CprImpressao, LayoutDoChequePorBanco) {
  p.executa("delete from banco");
  p.executa("insert into banco (codigo,descricao) values ('999','BANCO NOVO')");
  p.executa("insert into banco (codigo,descricao,chequevalortop,chequevalorleft,chequecidadetop,chequediatop,"
            "chequedialeft) values ('998','BANCO CIDADE',20,500,0,130,400)");
  p.executa("update conta set nomebanco='BANCO NOVO' where clienteconta='BANCO 1'");
  p.executa("insert into conta (clienteconta,ativa,nomebanco) values ('SEM BANCO','S','NAO EXISTE')");
  const SessaoFinanceiro s = sessao();
  // An unconfigured bank is refused; opening it in the designer stores the default.
  EXPECT_EQ(ConfereImpressaoCheque(s.Rede, QStringLiteral("BANCO 1")),
            QStringLiteral("O Banco [BANCO NOVO] não tem configuração definida para impressão de Cheque. Faça a Configuração."));
  EXPECT_EQ(ConfereImpressaoCheque(s.Rede, QStringLiteral("XX")),
            QStringLiteral("Conta Bancária [XX] não existe. Verifique na tabela de Conta Corrente."));
  EXPECT_TRUE(ConfereImpressaoCheque(s.Rede, QStringLiteral("SEM BANCO")).contains(QStringLiteral("[NAO EXISTE]")));
  LayoutCheque l = LeLayoutCheque(s.Rede, QStringLiteral("BANCO NOVO"), true);
  EXPECT_EQ(l[ItemCheque::Valor], (PosicaoItem{14, 516}));
  EXPECT_EQ(l[ItemCheque::Extenso1], (PosicaoItem{48, 74}));
  EXPECT_EQ(l[ItemCheque::Extenso2], (PosicaoItem{70, 74}));
  EXPECT_EQ(l[ItemCheque::Nominal], (PosicaoItem{98, 26}));
  EXPECT_EQ(l[ItemCheque::Cidade], (PosicaoItem{126, 200}));
  EXPECT_EQ(l[ItemCheque::Ano], (PosicaoItem{126, 602}));
  EXPECT_EQ(valor("select concat_ws('|',chequevalortop,chequecidadeleft,coalesce(chequeextenso2top,0)) from banco where "
                  "codigo='999'"),
            QStringLiteral("14|200|0"));
  EXPECT_TRUE(ConfereImpressaoCheque(s.Rede, QStringLiteral("BANCO 1")).isEmpty());
  // Only the city of a bank laid out otherwise.
  l = LeLayoutCheque(s.Rede, QStringLiteral("BANCO CIDADE"), true);
  EXPECT_EQ(l[ItemCheque::Valor], (PosicaoItem{20, 500}));
  EXPECT_EQ(l[ItemCheque::Dia], (PosicaoItem{130, 400}));
  EXPECT_EQ(valor("select concat_ws('|',chequecidadetop,chequecidadeleft) from banco where codigo='998'"),
            QStringLiteral("126|200"));
  // A moved item is stored with the moment; an item another workstation ("12")
  // moved meanwhile stays where it put it.
  DuasEstacoes estacoes(p.amb);
  const LayoutCheque lido = l;
  estacoes.B.executa("update banco set ChequeValorTop=25,ChequeValorLeft=490 where codigo='998'");
  l[ItemCheque::Nominal] = {101, 33};
  ASSERT_TRUE(GravaLayoutCheque(s, l, lido));
  LayoutCheque g = LeLayoutCheque(s.Rede, QStringLiteral("BANCO CIDADE"), false);
  EXPECT_EQ(g[ItemCheque::Nominal], (PosicaoItem{101, 33}));
  EXPECT_EQ(g[ItemCheque::Valor], (PosicaoItem{25, 490}));
  EXPECT_FALSE(g.Atualizado.isEmpty());
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  // Both move the day: this one's place stays, and its user is told.
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  const LayoutCheque relido = g;
  estacoes.B.executa("update banco set ChequeDiaTop=140 where codigo='998'");
  g[ItemCheque::Dia] = {135, 400};
  ASSERT_TRUE(GravaLayoutCheque(sessao(), g, relido));
  EXPECT_EQ(LeLayoutCheque(s.Rede, QStringLiteral("BANCO CIDADE"), false)[ItemCheque::Dia], (PosicaoItem{135, 400}));
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ANA, outra estação alterou o lay-out de cheque do banco BANCO CIDADE enquanto você o editava; "
                        "ficou gravado o que você digitou:\r\ncampo [ChequeDiaTop]: era [130], a outra estação gravou "
                        "[140], ficou [135]\r\nConfira o registro !!!"});
}

// A bank opened in the designer stores its defaults only while it still lacks
// them: the layout station 12 stores between a0's read and a0's write stays,
// and a0 shows it; the city it still lacked takes its default.
TEST_F(CprImpressao, LayoutPadraoNaoCobreOQueOutraEstacaoGravou) {
  DuasEstacoes estacoes(p.amb);
  p.executa("delete from banco");
  p.executa("insert into banco (codigo,descricao) values ('997','BANCO NOVO')");
  const SessaoFinanceiro s = sessao();
  AntesDoComando outra(
      [](const QString& Sql) { return Sql.startsWith(QLatin1String("update banco set ChequeValorTop")); },
      [&] {
        estacoes.B.executa("update banco set ChequeValorTop=30,ChequeValorLeft=480,ChequeExtensoTop=50,"
                           "ChequeExtensoLeft=70,ChequeNominalTop=100,ChequeNominalLeft=20,ChequeDiaTop=130,"
                           "ChequeDiaLeft=400,ChequeMesTop=130,ChequeMesLeft=460,ChequeAnoTop=130,ChequeAnoLeft=600 "
                           "where codigo='997'");
      });
  const LayoutCheque l = LeLayoutCheque(s.Rede, QStringLiteral("BANCO NOVO"), true);
  ASSERT_TRUE(outra.disparou());
  EXPECT_EQ(valor("select concat_ws('|',chequevalortop,chequevalorleft,chequenominaltop,chequeanoleft,chequecidadetop,"
                  "chequecidadeleft) from banco where codigo='997'"),
            QStringLiteral("30|480|100|600|126|200"));
  EXPECT_EQ(l[ItemCheque::Valor], (PosicaoItem{30, 480}));
  EXPECT_EQ(l[ItemCheque::Nominal], (PosicaoItem{100, 20}));
  EXPECT_EQ(l[ItemCheque::Cidade], (PosicaoItem{126, 200}));
  EXPECT_TRUE(l.Configurado);
}

// The save works in the session it is given: its user is told of the item
// another workstation moved, whatever user the program holds now.
TEST_F(CprImpressao, LayoutDoChequeSegueASessao) {
  p.executa("delete from banco");
  p.executa("insert into banco (codigo,descricao,chequediatop,chequedialeft) values ('998','BANCO CIDADE',130,400)");
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  const SessaoFinanceiro s = sessao();
  LayoutCheque g = LeLayoutCheque(s.Rede, QStringLiteral("BANCO CIDADE"), false);
  const LayoutCheque lido = g;
  DuasEstacoes estacoes(p.amb);
  estacoes.B.executa("update banco set ChequeDiaTop=140 where codigo='998'");
  g[ItemCheque::Dia] = {135, 400};
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(GravaLayoutCheque(s, g, lido));
  EXPECT_EQ(LeLayoutCheque(s.Rede, QStringLiteral("BANCO CIDADE"), false)[ItemCheque::Dia], (PosicaoItem{135, 400}));
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("BIA, outra estação alterou")))
      << p.roteiro.textos()[0].toStdString();
}

TEST_F(CprImpressao, CopiaDasLinhasMarcadas) {
  const QString a = entrada("3", "P1", 100, "2026-06-01", "FORNECEDOR X", 90, "2026-06-02");
  const QString b = entrada("1", "P2", 50, "2026-06-01", "FORNECEDOR X");
  const QString c = entrada("1", "P3", 70, "2026-06-01", "FORNECEDOR Y");
  marca(a);
  marca(b);
  marca(c);
  const SessaoFinanceiro s = sessao();
  // P3 is marked but not paid by this cheque.
  const QList<LinhaCopiaCheque> l = LinhasCopiaMarcadas(s, {a.toLongLong(), b.toLongLong()});
  ASSERT_EQ(l.size(), 2);
  EXPECT_DOUBLE_EQ(double(l[0].Valor), 90);
  EXPECT_DOUBLE_EQ(double(l[1].Valor), 50);
  GravaLinhasCopia(s, l);
  EXPECT_EQ(linhas("select concat_ws('|',documento,round(valorprevisto,2),coalesce(endereco,'')) from " +
                   p.amb.bancoTmp() + ".temprecpaga0 order by recno"),
            (QStringList{"P1|90.00|", "P2|50.00|"}));
}

}  // namespace
}  // namespace kvtest
