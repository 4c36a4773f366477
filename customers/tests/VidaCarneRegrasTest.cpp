// The instalment book's rules against the schema: the kinds and their forms,
// the sale number, which receivables a book takes, the configurable book's
// pages, the daily interest and the clearing of the book's flags.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "customers/VidaCarneRegras.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvRelatorioCodigoBarras.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

QStringList documentos(const QList<ParcelaCarne>& l) {
  QStringList d;
  for (const ParcelaCarne& p : l) d << p.Documento;
  return d;
}

TEST(VidaCarneRegras, TiposFormasEVenda) {
  const QStringList t = TiposCarne();
  ASSERT_EQ(t.size(), 4);
  // The standard pre-printed kind prints at fixed positions; the configurable
  // one at the stored layout's and without a printer choice.
  EXPECT_EQ(FormaDoCarne(t[0]), FormaCarne::Fixo);
  EXPECT_EQ(FormaDoCarne(QStringLiteral("Carnê Formulário Pré-Impresso Configuravel")), FormaCarne::Configuravel);
  EXPECT_EQ(FormaDoCarne(t[2]), FormaCarne::Completo);
  EXPECT_EQ(FormaDoCarne(t[3]), FormaCarne::CodigoBarras);
  for (const QString& k : t)
    EXPECT_EQ(CarneEscolheImpressora(FormaDoCarne(k)), FormaDoCarne(k) != FormaCarne::Configuravel) << k.toStdString();

  const struct {
    const char *Documento, *Venda;
  } casos[] = {{"VN-12-F01", "VN-12"}, {"12-F03", "12"}, {"12-F01-F02", "12"}, {"VN-12", ""}, {"", ""}};
  for (const auto& c : casos)
    EXPECT_EQ(VendaDoCarne(QString::fromLatin1(c.Documento)), QString::fromLatin1(c.Venda)) << c.Documento;
}

// Sale 12 of 01/06 takes its own instalments by due date, not 123-F01, another
// date's, another customer's or a paid one; an empty sale number takes the
// whole date; a wildcard in the number matches nothing else. Without marks the
// book takes the customer's flagged instalments of types 2 and 8, never another
// customer's.
TEST(VidaCarneRegras, ParcelasDoCarne) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from recpag");
  p.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto,anexado) "
            "values ('LOJA','12-F02','D''AVILA',2,'2026-06-01','2026-08-01',20,''),"
            "('LOJA','12-F01','D''AVILA',2,'2026-06-01','2026-07-01',10,'C'),"
            "('LOJA','123-F01','D''AVILA',2,'2026-06-01','2026-07-01',30,''),"
            "('LOJA','12-F03','D''AVILA',2,'2026-06-02','2026-09-01',40,''),"
            "('LOJA','12-F04','D''AVILA',4,'2026-06-01','2026-09-01',50,''),"
            "('LOJA','12-F01','BETO',2,'2026-06-01','2026-07-01',60,'C'),"
            "('LOJA','1_-F01','D''AVILA',2,'2026-06-01','2026-07-01',70,''),"
            "('LOJA','9-F01','BETO',8,'2026-01-01','2026-02-01',80,'C'),"
            "('LOJA','7-F01','D''AVILA',8,'2026-01-02','2026-02-01',90,'C'),"
            // FILIAL numbers its sales apart: its own sale 12 of the same day.
            "('FILIAL','12-F01','D''AVILA',2,'2026-06-01','2026-07-01',15,'')");
  const QDate dia(2026, 6, 1);
  const auto le = [&](const QString& venda) {
    return documentos(
        LeParcelasCarne(SelecaoCarneVenda(QStringLiteral("D'AVILA"), dia, venda, QStringLiteral("LOJA")), &KvDb->Rede));
  };
  EXPECT_EQ(le(QStringLiteral("12")), (QStringList{"12-F01", "12-F02"}));
  EXPECT_EQ(documentos(LeParcelasCarne(
                SelecaoCarneVenda(QStringLiteral("D'AVILA"), dia, QStringLiteral("12"), QStringLiteral("FILIAL")),
                &KvDb->Rede)),
            QStringList{"12-F01"});
  EXPECT_EQ(le(QString()), (QStringList{"12-F01", "123-F01", "1_-F01", "12-F01", "12-F02"}));
  EXPECT_EQ(le(QStringLiteral("1_")), QStringList{"1_-F01"});
  const QList<ParcelaCarne> s = LeParcelasCarne(SelecaoCarneSinalizado(QStringLiteral("D'AVILA")), &KvDb->Rede);
  EXPECT_EQ(documentos(s), (QStringList{"7-F01", "12-F01"}));
  ASSERT_FALSE(s.isEmpty());
  EXPECT_EQ(s[0].Emissao, QDate(2026, 1, 2));
  EXPECT_EQ(s[0].Valor, 90.0);

  // After the print the printed flags go, and their marks with them.
  Variaveis->CbMarca = {QString::number(s[1].Recno), QStringLiteral("999")};
  LimpaSinalCarne({s[0], s[1]}, &KvDb->Rede);
  EXPECT_EQ(Variaveis->CbMarca, QStringList{QStringLiteral("999")});
  EXPECT_TRUE(LeParcelasCarne(SelecaoCarneSinalizado(QStringLiteral("D'AVILA")), &KvDb->Rede).isEmpty());
  EXPECT_EQ(documentos(LeParcelasCarne(SelecaoCarneSinalizado(QStringLiteral("BETO")), &KvDb->Rede)),
            (QStringList{"9-F01", "12-F01"}));
  Variaveis->CbMarca.clear();
}

// The book's flags cleared after the print: an instalment the book read
// flagged and another workstation settled meanwhile (stamping its number in
// anexado) keeps that stamp; the one still flagged is cleared.
TEST(VidaCarneRegras, SinalLimpoSoOndeAindaEstaNoCarne) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::DuasEstacoes e(p.amb);
  p.executa("delete from recpag");
  p.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto,anexado) "
            "values ('LOJA','5-F01','ANA',2,'2026-06-01','2026-07-01',10,'C'),"
            "('LOJA','5-F02','ANA',2,'2026-06-01','2026-08-01',20,'C')");
  const QList<ParcelaCarne> s = LeParcelasCarne(SelecaoCarneSinalizado(QStringLiteral("ANA")), &KvDb->Rede);
  ASSERT_EQ(documentos(s), (QStringList{"5-F01", "5-F02"}));
  e.B.executa("update recpag set tipo=4,valorreal=10,anexado='12' where documento='5-F01'");
  LimpaSinalCarne(s, &KvDb->Rede);
  EXPECT_EQ(p.linhas("select concat(documento,'|',anexado) from recpag order by documento"),
            (QStringList{"5-F01|12", "5-F02|"}));
}

// An instalment flagged for the book and also marked in the accounts list
// holds the list's grouping mark in front of the flag ("ZC"): the book takes
// it, and clearing the flags after the print leaves the list's mark ("Z").
TEST(VidaCarneRegras, SinalAtrasDaMarcaDaListaDeContas) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from recpag");
  p.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto,anexado) "
            "values ('LOJA','6-F01','ANA',2,'2026-06-01','2026-07-01',10,'ZC'),"
            "('LOJA','6-F02','ANA',2,'2026-06-01','2026-08-01',20,'C'),"
            "('LOJA','6-F03','ANA',2,'2026-06-01','2026-09-01',30,'Z'),"
            "('LOJA','6-F04','ANA',2,'2026-06-01','2026-10-01',40,'ZD')");
  const QList<ParcelaCarne> s = LeParcelasCarne(SelecaoCarneSinalizado(QStringLiteral("ANA")), &KvDb->Rede);
  EXPECT_EQ(documentos(s), (QStringList{"6-F01", "6-F02"}));
  LimpaSinalCarne(s, &KvDb->Rede);
  EXPECT_EQ(p.linhas("select concat(documento,'|',anexado) from recpag order by documento"),
            (QStringList{"6-F01|Z", "6-F02|", "6-F03|Z", "6-F04|ZD"}));
}

// The book's flags are capitals: an open instalment a settlement at the
// workstation "zc" stamped with its number (machine numbers are lower case) is
// no flagged one, for the table's collation that ignores case neither, and
// clearing the flags of those the book read leaves that stamp whole, even when
// the workstation wrote it after the book's reading.
TEST(VidaCarneRegras, SinalNaoEOCarimboDeUmaEstacao) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from recpag");
  p.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto,anexado) "
            "values ('LOJA','7-F01','ANA',2,'2026-06-01','2026-07-01',10,'zc'),"
            "('LOJA','7-F02','ANA',2,'2026-06-01','2026-08-01',20,'C'),"
            "('LOJA','7-F03','ANA',2,'2026-06-01','2026-09-01',30,'c')");
  const QList<ParcelaCarne> s = LeParcelasCarne(SelecaoCarneSinalizado(QStringLiteral("ANA")), &KvDb->Rede);
  EXPECT_EQ(documentos(s), (QStringList{"7-F02"}));
  p.executa("update recpag set anexado='zc' where documento='7-F02'");
  LimpaSinalCarne(s, &KvDb->Rede);
  EXPECT_EQ(p.linhas("select concat(documento,'|',anexado) from recpag order by documento"),
            (QStringList{"7-F01|zc", "7-F02|zc", "7-F03|c"}));
}

// Three instalments give two pages, the second with slots 3 and 4 empty; the
// sale's total from venda for a sale, none for another document.
TEST(VidaCarneRegras, PaginasDoCarneConfiguravel) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  p.modulo->CriaLocImpCarne(nullptr, local);
  const QString tabela = TabelaImpCarne(SessaoDoPrograma());
  p.executa("delete from venda where numero in ('VN-7','OS-7')");
  p.executa("insert into venda (empresa,numero,total) values ('LOJA','VN-7',300),('FILIAL','VN-7',999)");
  QList<ParcelaCarne> l;
  for (int n = 1; n <= 3; ++n) {
    ParcelaCarne c;
    c.Empresa = QStringLiteral("LOJA");
    c.Cliente = QStringLiteral("ANA");
    c.Documento = QStringLiteral("VN-7-F0%1").arg(n);
    c.Emissao = QDate(2026, 6, 1);
    c.Vencimento = QDate(2026, 6 + n, 1);
    c.Valor = 100;
    l << c;
  }
  EXPECT_EQ(TotalVendaCarne(l[0], &KvDb->Rede), 300.0);
  ParcelaCarne outro = l[0];
  outro.Documento = QStringLiteral("XX-7-F01");
  EXPECT_EQ(TotalVendaCarne(outro, &KvDb->Rede), 0.0);

  p.executa("insert into " + tabela + " (recno,doc1) values (9,'VELHA')");
  ASSERT_EQ(PreencheImpCarne(l, QStringLiteral("RUA A CENTRO"), 300, tabela, local), 2);
  EXPECT_EQ(PegaValorSql(QStringLiteral("select group_concat(concat_ws('|',doc1,doc2,ifnull(doc3,'-'),"
                                        "ifnull(doc4,'-'),ven1,ifnull(ven3,'-'),end2,ifnull(tot4,'-'),val1) order by recno separator ';') "
                                        "from ") + tabela,
                         local),
            QStringLiteral("VN-7-F01|VN-7-F01|VN-7-F02|VN-7-F02|2026-07-01|2026-08-01|RUA A CENTRO|300.0000|100.0000;"
                           "VN-7-F03|VN-7-F03|-|-|2026-09-01|-|RUA A CENTRO|-|100.0000"));
  // Instalments of two sales: each slot carries its own sale's total.
  p.executa("insert into venda (empresa,numero,total) values ('LOJA','VN-8',500)");
  l[2].Documento = QStringLiteral("VN-8-F01");
  ASSERT_EQ(PreencheImpCarne(l, QStringLiteral("RUA A CENTRO"),
                             [](const ParcelaCarne& c) { return TotalVendaCarne(c, &KvDb->Rede); }, tabela, local),
            2);
  EXPECT_EQ(PegaValorSql(QStringLiteral("select group_concat(concat_ws('|',tot1,ifnull(tot3,'-')) order by recno "
                                        "separator ';') from ") + tabela,
                         local),
            QStringLiteral("300.0000|300.0000;500.0000|-"));
}

// The daily interest divides the monthly rate by the due month's days: 29 in
// February of a leap year.
TEST(VidaCarneRegras, JurosDiario) {
  const struct {
    double Valor, Juros;
    QDate Vencimento;
    const char* Texto;
  } casos[] = {{290, 3, QDate(2028, 2, 10), "0,30000"},
               {280, 3, QDate(2026, 2, 10), "0,30000"},
               {310, 3, QDate(2026, 7, 31), "0,30000"},
               {100, 1, QDate(2026, 6, 30), "0,03333"},
               {100, 0, QDate(2026, 6, 30), "0,00000"}};
  for (const auto& c : casos)
    EXPECT_EQ(TextoJurosCarne(JurosDiarioCarne(c.Valor, c.Juros, c.Vencimento)), QLatin1String(c.Texto))
        << c.Vencimento.toString().toStdString();
}

}  // namespace
