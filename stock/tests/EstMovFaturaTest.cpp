// The invoices' rules: a duplicate per entry with the billing address, the
// invoice number before "-F" and the words of the amount it prints (a card's
// fee makes the expected amount differ); the full invoice's last entry, its
// lines of words, the withholdings over the total and the service numbers;
// the contract's document word.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstMovFastRegras.h"
#include "stock/EstMovFaturaRegras.h"
#include "stock/EstMovImpressaoRegras.h"
#include "stock/EstMovOrcamentoRegras.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvGuardaGlobal.h"

namespace kvtest {
namespace {

using namespace faturamov;

// Builds an entry issued on 10/03/2024. The first amount is the one charged and the second the one
// expected, kept apart so that a test can show which of them a print uses. An invalid QDate stands
// for no due date, and Empresa is left at its default.
EntradaFatura entradaFat(const char* Documento, double Original, double Previsto, const QDate& Vencimento) {
  EntradaFatura e;
  e.Cliente = QStringLiteral("MARIA");
  e.Documento = QLatin1String(Documento);
  e.Original = Currency(Original);
  e.Previsto = Currency(Previsto);
  e.Emissao = QDate(2024, 3, 10);
  e.Vencimento = Vencimento;
  return e;
}

// Tests the rules without the screen. Duplicates are written to the workstation's local database
// and read back with linhasLocal, while customers, entries and promissory notes live on the
// network connection, Rede.
class EstMovFaturaTest : public EstMovTeste {
protected:
  // The rows of a select on the workstation's local database, columns joined by "|".
  QStringList linhasLocal(const QString& Sql) {
    TZQuery q(&p.amb.db().Local);
    AbreConsulta(&q, &p.amb.db().Local, Sql);
    QStringList r;
    // Only the first field of a row is read, so a select of several columns has to join them
    // itself with concat_ws.
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
    return r;
  }
};

TEST_F(EstMovFaturaTest, DuplicataPorEntradaComEnderecoDeCobranca) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  // MARIA has both documents and both addresses, so the expected rows show the CNPJ and the
  // billing address winning. JOSE has an empty cgc and no billing address, so his CPF and his own
  // street are used instead.
  p.executa("insert into cliente (fantasia,nome,cgc,cpf,logradouro,endereco,numero,bairro,cidade,uf,cep,enderecocob,"
            "bairrocob,cidadecob,ufcob,cepcob,foneresidencial,inscricaoestadual) values ('MARIA','MARIA SOUZA ME',"
            "'12.345.678/0001-95','111.444.777-35','Rua','A','10','Centro','Salvador','BA','40000-000','Av. Sete 5',"
            "'Campo Grande','Salvador','BA','40100-000','3333','ISENTO'),('JOSE','JOSE','','222','Rua','B','1','Pau',"
            "'Feira','BA','44000-000','','','','','','','')");
  const SessaoMovimento s = sessao();
  EntradaFatura jose = entradaFat("VN-00000001/a0", 50, 50, QDate(2024, 6, 10));
  jose.Cliente = QStringLiteral("JOSE");
  // A customer that is not in the register still gets a duplicate: the name from the entry is
  // printed, the address fields stay empty and the row counts in the returned total.
  EntradaFatura ninguem = entradaFat("AVULSO", 1, 1, QDate());
  ninguem.Cliente = QStringLiteral("NINGUEM");
  EXPECT_EQ(MontaDuplicata(s, &p.amb.db().Local,
                           {entradaFat("VN-00000001/a0-F01", 100, 100, QDate(2024, 4, 10)),
                            entradaFat("VN-00000001/a0-F02", 100, 103.5, QDate(2024, 5, 10)), jose, ninguem}),
            4);
  // concat_ws skips nulls but keeps empty strings. NINGUEM's address fields therefore appear as
  // empty places, while the absent due date leaves no place at all and the issue date is followed
  // directly by the amounts.
  EXPECT_EQ(linhasLocal("select concat_ws('|',cliente,cpfcgc,endereco,bairro,cep,municipio,uf,fonefax,"
                         "inscricaoestadual,date_format(emissao,'%d/%m/%Y'),date_format(vencimentofatura,'%d/%m/%Y'),"
                         "valorfatura+0e0,valorduplicata+0e0,duplicata,fatura,extenso) from impdupa0 order by recno"),
            (QStringList{"MARIA SOUZA ME|12.345.678/0001-95|Av. Sete 5|Campo Grande|40100-000|Salvador|BA|3333|ISENTO|"
                         "10/03/2024|10/04/2024|100|100|VN-00000001/a0-F01|VN-00000001/a0|CEM REAIS",
                         // The card's fee raised the expected amount; the duplicate prints and words the original.
                         "MARIA SOUZA ME|12.345.678/0001-95|Av. Sete 5|Campo Grande|40100-000|Salvador|BA|3333|ISENTO|"
                         "10/03/2024|10/05/2024|100|100|VN-00000001/a0-F02|VN-00000001/a0|CEM REAIS",
                         "JOSE|222|Rua B 1|Pau|44000-000|Feira|BA|||10/03/2024|10/06/2024|50|50|VN-00000001/a0|"
                         "VN-00000001/a0|CINQUENTA REAIS",
                         "NINGUEM|||||||||10/03/2024|1|1|AVULSO|AVULSO|UM REAL"}));
  // Again: the table holds only the new rows.
  EXPECT_EQ(MontaDuplicata(s, &p.amb.db().Local, {jose}), 1);
  EXPECT_EQ(linhasLocal("select count(*) from impdupa0"), QStringList{"1"});

  // The customer's cgc decides the word: filled gives CGC, even though MARIA has a CPF too; empty,
  // or a customer not found, gives CPF.
  EXPECT_EQ(PalavraDocumentoContrato(&p.amb.db().Rede, "MARIA", "LOJA"), "CGC");
  EXPECT_EQ(PalavraDocumentoContrato(&p.amb.db().Rede, "JOSE", "LOJA"), "CPF");
  EXPECT_EQ(PalavraDocumentoContrato(&p.amb.db().Rede, "NINGUEM", "LOJA"), "CPF");
}

TEST(EstMovFaturaRegras, FaturaCompletaUltimaEntradaRetencoesENumeros) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  const QList<EntradaFatura> e{entradaFat("VN-00000001/a0-F01", 300, 300, QDate(2024, 4, 10)),
                               entradaFat("VN-00000001/a0-F02", 300, 300, QDate(2024, 5, 10)),
                               entradaFat("VN-00000001/a0-F03", 400, 400, QDate(2024, 6, 10))};
  // The second argument holds one printed amount per entry. Its last value, 412, becomes the
  // invoice's value, while the words still come from the entries themselves and say 400.
  ValoresFaturaCompleta v =
      CalculaFaturaCompleta(e, {300, 300, 412}, TipoMovimento::Venda, Currency(1000), 0, 0, 1.5, 0);
  EXPECT_EQ(double(v.ValorFatura), 412.0);
  EXPECT_EQ(v.Vencimento, QDate(2024, 6, 10));
  EXPECT_EQ(v.Extenso, (QStringList{"TREZENTOS REAIS", "TREZENTOS REAIS", "QUATROCENTOS REAIS"}));
  // NumeroFatura keeps the whole number of the last entry, while Fatura stops before "-F".
  EXPECT_EQ(v.NumeroFatura, "VN-00000001/a0-F03");
  EXPECT_EQ(v.Fatura, "VN-00000001/a0");
  // 1000 x 1.5 / 100 = 15, taken on the total passed in and not on the 412 of the last entry.
  EXPECT_EQ(double(v.Pis), 15.0);
  EXPECT_EQ(double(v.Csll), 0.0);
  EXPECT_EQ(double(v.Liquido), 985.0);

  // The grossed-up amount (as the fee's gross-up gives it in double) at the cent
  // once, as the receipt gives it.
  const struct {
    double valor, taxa, esperado;
  } brutos[] = {{4.02, 20, 5.03}, {1.24, 3.5, 1.28}, {2.01, 20, 2.51}};
  // 4.02 x 100 / 80 = 5.025 goes up to 5.03. 1.24 x 100 / 96.5 = 1.28497 is 1.28; rounded to four
  // places first it would be 1.2850 and then 1.29, a cent too much.
  for (const auto& b : brutos)
    EXPECT_EQ(double(CalculaFaturaCompleta(e, {300, 300, b.valor * 100 / (100 - b.taxa)}, TipoMovimento::Venda,
                                           Currency(1000), 0, 0, 0, 0)
                         .ValorFatura),
              b.esperado)
        << b.valor << " " << b.taxa;

  // Withholdings over the total, the income tax rounded before it is deducted.
  v = CalculaFaturaCompleta(e, {}, TipoMovimento::Venda, Currency(1000), 12.345, 1, 0.65, 3);
  EXPECT_EQ(double(v.Csll), 10.0);
  EXPECT_EQ(double(v.Pis), 6.5);
  EXPECT_EQ(double(v.Cofins), 30.0);
  // The tax of 12.345 counts as 12.35, so the net is 941.15.
  EXPECT_EQ(double(v.Liquido), 1000 - 12.35 - 10 - 6.5 - 30);
  EXPECT_EQ(double(v.ValorFatura), 400.0);
  // The tax kept at four places comes off the total at the cent once, half a
  // cent up: 1,0049 is 1,00 (a bias added first took it to 1,01).
  const struct {
    double icms, liquido;
  } icms[] = {{1.0049, 99.0}, {0.0049, 100.0}, {2.3449, 97.66}, {1.005, 98.99}, {2.675, 97.32}};
  // 2.675 is stored in binary as slightly less than 2.675, and rounding that double directly would
  // give 2.67. Held at four places it is exactly 2.6750, goes up to 2.68 and leaves 97.32. In the
  // same way 1.005 counts as 1.01, while 0.0049 counts as nothing.
  for (const auto& c : icms)
    EXPECT_EQ(double(CalculaFaturaCompleta(e, {}, TipoMovimento::Venda, Currency(100), c.icms, 0, 0, 0).Liquido),
              c.liquido)
        << c.icms;

  // A service order's numbers from the fourth character.
  v = CalculaFaturaCompleta({entradaFat("OS-00000007/a0-F01", 10, 10, QDate())}, {}, TipoMovimento::OrdemServico,
                            Currency(10), 0, 0, 0, 0);
  EXPECT_EQ(v.NumeroFatura, "00000007/a0-F01");
  // For a service order Fatura is the bare number, without the "OS-" and without the "/a0" that a
  // sale keeps.
  EXPECT_EQ(v.Fatura, "00000007");
  // With no "-F" in the document there is nothing to cut, and Fatura is the whole document, prefix
  // included.
  v = CalculaFaturaCompleta({entradaFat("OS-00000007/a0", 10, 10, QDate())}, {}, TipoMovimento::OrdemServico,
                            Currency(10), 0, 0, 0, 0);
  EXPECT_EQ(v.Fatura, "OS-00000007/a0");
}

TEST_F(EstMovFaturaTest, NotasPromissoriasDoDocumentoSemOsDeNumeroParecido) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  // LOJA is left as the single company row, so the payee on the notes can only come from the row
  // inserted next.
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao,razaosocial,cnpj,endereco) values ('LOJA','LOJA LTDA','11.111.111/0001-11',"
            "'Rua da Loja 1')");
  p.executa("insert into cliente (fantasia,cgc,cpf,endereco) values ('MARIA','12.345.678/0001-95','111.444.777-35',"
            "'Av. Sete 5'),('JOSE','','222','Rua B')");
  // The expected amount is 150 and the original 100. The note words 150, unlike the duplicate,
  // which words the original.
  financeiro("recpag", "VN-12", "MARIA", 2, 150, "valororiginal=100,datavencimento='2024-03-05'");
  financeiro("recpag", "VN-12-F02", "JOSE", 2, 10, "datavencimento=null");
  // VN-123 begins with VN-12 but is another document: a match has to be the number itself or the
  // number followed by an instalment suffix.
  financeiro("recpag", "VN-123", "MARIA", 2, 99);
  // This entry has the right document but another company, so it is left out.
  financeiro("recpag", "VN-12-F03", "MARIA", 2, 5, "empresa='OUTRA'");
  // The freight payable to the carrier is no note of the customer's.
  financeiro("recpag", "VN-12-FR", "TRANSPORTADORA", 1, 30);
  const QList<NotaPromissoria> n = NotasPromissorias(&p.amb.db().Rede, "LOJA", "VN-12");
  // Of the five entries, VN-12 and VN-12-F02 remain, in that order.
  ASSERT_EQ(n.size(), 2);
  EXPECT_EQ(n[0].Dia + '|' + n[0].Mes + '|' + n[0].Ano, "05|Março|2024");
  EXPECT_EQ(n[0].Extenso, "CENTO E CINQUENTA REAIS");
  // The cgc comes first as the issuer's document, and the cpf is used when the cgc is empty, as
  // for JOSE below.
  EXPECT_EQ(n[0].EmitenteCpf, "12.345.678/0001-95");
  EXPECT_EQ(n[0].EmpresaNome + '|' + n[0].EmpresaCpf + '|' + n[0].EmpresaEndereco,
            "LOJA LTDA|11.111.111/0001-11|Rua da Loja 1");
  // No due date: no month carried over from the note before.
  EXPECT_EQ(n[1].Dia + '|' + n[1].Mes + '|' + n[1].Ano, "||");
  EXPECT_EQ(n[1].EmitenteCpf, "222");
  EXPECT_TRUE(NotasPromissorias(&p.amb.db().Rede, "LOJA", "VN-99").isEmpty());

  // The notes go into a work table whose name is returned. The caller has to hand that name to
  // LiberaTabela when done, which drops the table, as the count below shows.
  const QString t = GravaNotasPromissorias(&p.amb.db().Rede, IdVendedorLogado, n);
  // The second row keeps three empty places for day, month and year. concat_ws would have skipped
  // nulls, so an absent due date is stored as empty strings.
  EXPECT_EQ(p.amb.linhas("select concat_ws('|',documento,valorreal+0e0,diavencimento,mesvencimento,anovencimento,"
                         "emitentenome) from " + t + " order by recno"),
            (QStringList{"VN-12|150|05|Março|2024|MARIA", "VN-12-F02|10||||JOSE"}));
  LiberaTabela(&p.amb.db().Rede, t);
  EXPECT_EQ(valor("select count(*) from information_schema.tables where table_schema=database() and table_name='" +
                  t + "'"),
            "0");
  // Months run from 1 to 12; 0, the month of an invalid QDate, gives an empty string instead of a
  // name.
  for (int m = 1; m <= 12; ++m) EXPECT_FALSE(MesPorExtenso(m).isEmpty());
  EXPECT_EQ(MesPorExtenso(12), "Dezembro");
  EXPECT_EQ(MesPorExtenso(0), "");
}

// A customer's address as long as the register holds it (kind, 60 characters and
// number) and a document of the 20 characters a receivable holds go whole onto the
// duplicate, where the duplicates were refused and nothing printed.
TEST_F(EstMovFaturaTest, DuplicataComEnderecoEDocumentoDoTamanhoDoCadastro) {
  const QString rua = QStringLiteral("DOS BANDEIRANTES PAULISTAS DO SERTAO DO RIO SAO FRANCISCO AL");
  // The length is checked so that an edit of the text cannot quietly make the case weaker. With
  // "Avenida " before it and the ten-digit number after it, the printed address has 79 characters.
  ASSERT_EQ(rua.size(), 60);
  p.executa(QStringLiteral("insert into cliente (fantasia,nome,logradouro,endereco,numero) values ('LONGO','LONGO',"
                           "'Avenida','") + rua + QStringLiteral("','1234567890')"));
  EntradaFatura e = entradaFat("VN-000000000001-F001", 10, 10, QDate(2024, 4, 10));
  // Twenty characters is the full width of the document; the part before "-F" is still cut out as
  // VN-000000000001.
  ASSERT_EQ(e.Documento.size(), 20);
  e.Cliente = QStringLiteral("LONGO");
  EXPECT_EQ(MontaDuplicata(sessao(), &p.amb.db().Local, {e}), 1);
  EXPECT_EQ(linhasLocal("select concat_ws('|',endereco,duplicata,fatura) from impdupa0"),
            QStringList{QStringLiteral("Avenida ") + rua + QStringLiteral(" 1234567890|VN-000000000001-F001|"
                                                                          "VN-000000000001")});
}

// The amounts and words of the receipts' table, as the duplicate, the full
// invoice and the promissory note write them.
TEST_F(EstMovFaturaTest, ValoresPorExtensoDaTabelaDosRecibos) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  // The amounts pick out the turns of the wording: cents with no whole part, one in the singular,
  // an exact thousand, exact millions that take "DE REAIS", and a long number with a comma between
  // its groups.
  const struct {
    double valor;
    const char* palavras;
  } casos[] = {{0.01, "UM CENTAVO"},
               {1.01, "UM REAL E UM CENTAVO"},
               {101, "CENTO E UM REAIS"},
               {1000, "UM MIL REAIS"},
               {2000000.50, "DOIS MILHOES DE REAIS E CINQUENTA CENTAVOS"},
               {1234567890.12, "UM BILHAO, DUZENTOS E TRINTA E QUATRO MILHOES, QUINHENTOS E SESSENTA E SETE MIL, "
                               "OITOCENTOS E NOVENTA REAIS E DOZE CENTAVOS"}};
  const SessaoMovimento s = sessao();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.palavras);
    // The cases share one document number, and the promissory note is read as the first of the
    // list, so the entry of the case before has to go.
    p.executa("delete from recpag");
    // The amount written whole (the fixture's default form rounds large ones).
    financeiro("recpag", "VN-1-F01", "MARIA", 2, 0,
               QStringLiteral("valororiginal=%1,valorprevisto=%1").arg(c.valor, 0, 'f', 2));
    // The expected amount is 7 higher than the original here, so words taken from the wrong one
    // would not match: the duplicate uses the original.
    MontaDuplicata(s, &p.amb.db().Local, {entradaFat("VN-1-F01", c.valor, c.valor + 7, QDate(2024, 4, 10))});
    EXPECT_EQ(linhasLocal("select extenso from impdupa0"), QStringList{QString::fromUtf8(c.palavras)});
    // Here the two are the other way round: the original is 1 and the words have to come from the
    // expected amount.
    EXPECT_EQ(CalculaFaturaCompleta({entradaFat("VN-1-F01", 1, c.valor, QDate())}, {}, TipoMovimento::Venda,
                                    Currency(c.valor), 0, 0, 0, 0)
                  .Extenso,
              QStringList{QString::fromUtf8(c.palavras)});
    // The table holds the same value in both columns, so this checks the wording and not which
    // column is read.
    EXPECT_EQ(NotasPromissorias(&p.amb.db().Rede, "LOJA", "VN-1").value(0).Extenso, QString::fromUtf8(c.palavras));
  }
}

TEST_F(EstMovFaturaTest, NotasFastListamAsEntradasDaEmpresaDoDocumento) {
  // Numbers are drawn per company: the branch's sale of the same number and
  // customer has an entry of its own.
  financeiro("recpag", "VN-1-F01", "MARIA", 2, 40);
  // Same number, customer and kind as LOJA's entry. A statement that filters by document and
  // customer alone would return 40 and 777.
  financeiro("recpag", "VN-1-F01", "MARIA", 2, 777, "empresa='FILIAL'");
  fastmov::DocumentoFast d;
  d.TextoTipo = QStringLiteral("Venda");
  d.Empresa = QStringLiteral("LOJA");
  d.Numero = QStringLiteral("VN-1");
  d.Cliente = QStringLiteral("MARIA");
  for (const char* texto : {"Nota Simples fr3", "Nota A4 com total de caixas fr3", "Orçamento fr3"}) {
    SCOPED_TRACE(texto);
    const auto e = fastmov::EntradaFastDoTexto(QString::fromUtf8(texto));
    ASSERT_TRUE(e);
    int lidas = 0;
    // The statements are run with their own parameters on the network database, so the filter is
    // tested on real rows and not by its text.
    for (const fastmov::SlotFast& s : fastmov::MontaNotaFast(*e, d, {}).Slots) {
      if (!s.Sql.contains(QLatin1String("from recpag"))) continue;
      TZQuery q(&p.amb.db().Rede);
      ASSERT_TRUE(AbreConsultaParametros(&q, &p.amb.db().Rede, s.Sql, s.Parametros)) << s.Sql.toStdString();
      std::vector<double> valores;
      for (q.First(); !q.Eof(); q.Next()) valores.push_back(q.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
      EXPECT_EQ(valores, std::vector<double>{40});
      ++lidas;
    }
    // Each template must have exactly one slot that reads recpag. Without this count, a note with
    // no such slot would pass without a check.
    EXPECT_EQ(lidas, 1);
  }
}

// Another shop's customer, supplier, prospect and seller bear the names of
// LOJA's (entered first): each print of LOJA's documents reads LOJA's party, as
// before the other came: the template notes' party and seller rows (the header
// joined with its seller once), the duplicate, the contract's document word,
// the promissory note's issuer, the quotation's counterpart and the attention.
TEST_F(EstMovFaturaTest, ImpressosTrazemAParteDaEmpresaDoDocumento) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  p.executa("insert into venda (empresa,numero,cliente,vendedor,total) values ('LOJA','VN-7','DUPLO','ZECA',100)");
  p.executa("insert into recpag (empresa,documento,cliente,valorprevisto,valororiginal,datadocumento,datavencimento) "
            "values ('LOJA','VN-7-F01','DUPLO',100,100,'2024-03-10','2024-04-10')");
  // Adds a customer, supplier, prospect and seller for one company. The names are the same for
  // both companies, while the other texts carry the company's name or its street, so a row read
  // from the wrong one shows.
  const auto partes = [this](const char* empresa, const char* cgc, const char* rua, int percentual) {
    const QString e = QLatin1String(empresa), c = QLatin1String(cgc), r = QLatin1String(rua);
    p.executa(QStringLiteral("insert into cliente (fantasia,nome,cgc,cpf,endereco,apelido,empresa) values "
                             "('DUPLO','Duplo %1','%2','','%3','Att %1','%1')")
                  .arg(e, c, r));
    p.executa(QStringLiteral("insert into fornec (fantasia,nome,cgc,endereco,contato,empresa) values "
                             "('DUPLO','Fornecedor %1','%2','%3','Contato %1','%1')")
                  .arg(e, c, r));
    p.executa(QStringLiteral("insert into clipot (fantasia,nome,endereco,apelido,empresa) values "
                             "('PROSPECTO','Prospecto %1','%2','Pro %1','%1')")
                  .arg(e, r));
    p.executa(QStringLiteral("insert into vendedor (nome,percentual,empresa) values ('ZECA',%1,'%2')")
                  .arg(percentual)
                  .arg(e));
  };
  // Flattens a dataset to text, taking those of the five fields that it has. Rows are joined by
  // ";", so a join that doubled the header would change the text as well.
  const auto campos = [](TDataSet& q) {
    QStringList l;
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList c;
      for (const char* n : {"nome", "endereco", "percentual", "apelido", "cgc"})
        if (const TField* f = q.FindField(QLatin1String(n))) c << f->AsString();
      l << c.join(u'|');
    }
    return l.join(u';');
  };
  // Gathers what the prints read, in a fixed order, so that two runs can be compared item by item.
  // It takes in the template notes, the user's form, the firm's contract, the attention, the
  // duplicate, the document word, the promissory notes and the quotation's counterpart.
  const auto impressos = [&] {
    QStringList r;
    TZConnection* rede = &p.amb.db().Rede;
    fastmov::DocumentoFast d;
    d.Empresa = QStringLiteral("LOJA");
    d.Numero = QStringLiteral("VN-7");
    d.Vendedor = QStringLiteral("ZECA");
    QList<fastmov::NotaFast> notas;
    const struct {
      const char* texto;
      TipoMovimento tipo;
    } tipos[] = {{"Venda", TipoMovimento::Venda},
                 {"Compra", TipoMovimento::Compra},
                 {"Orçamento", TipoMovimento::Orcamento}};
    for (const auto& t : tipos) {
      d.TextoTipo = QString::fromUtf8(t.texto);
      // The quotation is addressed to the prospect, while the sale and the purchase use the name
      // that is both customer and supplier.
      d.Cliente = d.TextoTipo == u"Orçamento" ? QStringLiteral("PROSPECTO") : QStringLiteral("DUPLO");
      for (const char* texto : {"Nota Simples A4 Produto x Serviço", "Nota Simples fr3",
                                "Nota A4 com total de caixas fr3", "Orçamento fr3", "Nota Simples A4 com Foto"})
        notas << fastmov::MontaNotaFast(*fastmov::EntradaFastDoTexto(QString::fromUtf8(texto)), d, {});
      notas << fastmov::MontaFormularioUsuario(QStringLiteral("x.fr3"), d, {});
      notas << fastmov::MontaContratoFirma(QStringLiteral("x.fr3"), d, QStringLiteral("configgrla0"), "1", "2");
      r << impmov::AtencaoDoDocumento(rede, t.tipo, d.Cliente, d.Empresa);
    }
    for (const fastmov::NotaFast& n : notas)
      for (const fastmov::SlotFast& s : n.Slots) {
        // Slots that read none of the four registers are passed over. The word boundary keeps a
        // longer table name that merely begins with one of these from matching.
        if (!s.Sql.contains(QRegularExpression(QStringLiteral("(from|join) (cliente|fornec|clipot|vendedor)\\b"))))
          continue;
        TZQuery q(rede);
        EXPECT_TRUE(AbreConsultaParametros(&q, rede, s.Sql, s.Parametros)) << s.Sql.toStdString();
        // The alternative statement runs when the first gives no row, and it is bound to the same
        // parameters.
        if (q.IsEmpty() && !s.Alternativa.isEmpty())
          EXPECT_TRUE(AbreConsultaParametros(&q, rede, s.Alternativa, s.Parametros)) << s.Alternativa.toStdString();
        // The slot's number goes in front, so equal rows read by different slots still count as
        // different.
        r << QString::number(s.Slot) + u':' + campos(q);
      }
    EntradaFatura e = entradaFat("VN-7-F01", 100, 100, QDate(2024, 4, 10));
    e.Cliente = QStringLiteral("DUPLO");
    e.Empresa = QStringLiteral("LOJA");
    MontaDuplicata(sessao(), &p.amb.db().Local, {e});
    r << linhasLocal("select concat_ws('|',cliente,cpfcgc,endereco) from impdupa0");
    r << PalavraDocumentoContrato(rede, QStringLiteral("DUPLO"), QStringLiteral("LOJA"));
    // The notes are asked for with the company and with an empty one, and both answers have to
    // stay as they were once the other shop's customer exists.
    for (const char* empresa : {"LOJA", ""})
      for (const NotaPromissoria& n : NotasPromissorias(rede, QLatin1String(empresa), QStringLiteral("VN-7")))
        r << n.EmitenteNome + u'|' + n.EmitenteCpf + u'|' + n.EmitenteEndereco;
    for (const char* cliente : {"DUPLO", "PROSPECTO"}) {
      const orcamov::ContraparteOrcamento c =
          orcamov::ContraparteOrcamentoNovo(rede, QLatin1String(cliente), QStringLiteral("LOJA"));
      r << c.Fantasia + u'|' + c.CpfCnpj + u'|' + c.Endereco;
    }
    return r;
  };
  partes("LOJA", "12.345.678/0001-95", "Rua da Loja", 3);
  // The first run, with LOJA's parties alone, is the reference. The two checks after it make sure
  // that it holds LOJA's street and nothing of FILIAL, so the comparison is not between two empty
  // results.
  const QStringList antes = impressos();
  EXPECT_TRUE(antes.join(u' ').contains(QLatin1String("Rua da Loja"))) << antes.join(u'\n').toStdString();
  EXPECT_FALSE(antes.join(u' ').contains(QLatin1String("FILIAL")));
  // FILIAL's cgc is empty and its percentage is 9 instead of 3, so reading its rows would change
  // the document word and the seller's row as well as the address.
  partes("FILIAL", "", "Rua Errada", 9);
  // LOJA's rows move behind FILIAL's in key order, as if they had been entered later. A lookup by
  // name alone that takes the first row would now land on FILIAL.
  for (const char* t : {"cliente", "fornec", "clipot", "vendedor"})
    p.executa(QStringLiteral("update %1 set recno=recno+100000 where empresa='LOJA'").arg(QLatin1String(t)));
  const QStringList depois = impressos();
  // The sizes are compared first because the loop below indexes both lists with the same position.
  ASSERT_EQ(depois.size(), antes.size()) << depois.join(u'\n').toStdString();
  for (qsizetype i = 0; i < antes.size(); ++i) EXPECT_EQ(depois[i], antes[i]) << i;
}

// A party whose name another shop's party bears too (FILIAL's, entered first):
// every FastReport note and the firm's contract read the customer, supplier,
// prospect and seller of the document's company, where each read FILIAL's
// address; a name only FILIAL's party bears is still that party.
TEST_F(EstMovFaturaTest, NotasFastLeemAParteDaEmpresaDoDocumento) {
  // The city names the company that owns the row, so a single column tells which party was read.
  // FILIAL's row goes in first.
  p.executa("insert into cliente (fantasia,cidade,empresa) values ('DUPLO','Filial','FILIAL'),('DUPLO','Loja','LOJA'),"
            "('SO FILIAL','Filial','FILIAL')");
  p.executa("insert into fornec (fantasia,cidade,empresa) values ('DUPLO','Filial','FILIAL'),('DUPLO','Loja','LOJA')");
  p.executa("insert into clipot (fantasia,cidade,empresa) values ('PROSPECTO','Filial','FILIAL'),"
            "('PROSPECTO','Loja','LOJA'),('MISTO','Loja','LOJA')");
  // MISTO: LOJA's prospect, while only FILIAL holds a customer of the name.
  p.executa("insert into cliente (fantasia,cidade,empresa) values ('MISTO','Filial','FILIAL')");
  p.executa("insert into vendedor (nome,apelido,empresa) values ('DUPLO','Filial','FILIAL'),('DUPLO','Loja','LOJA')");
  // The column of the first row the slot's statement (or, empty, its alternative) gives.
  const auto le = [&](const fastmov::SlotFast& s, const char* Coluna) {
    TZQuery q(&p.amb.db().Rede);
    EXPECT_TRUE(AbreConsultaParametros(&q, &p.amb.db().Rede, s.Sql, s.Parametros)) << s.Sql.toStdString();
    if (q.IsEmpty() && !s.Alternativa.isEmpty())
      EXPECT_TRUE(AbreConsultaParametros(&q, &p.amb.db().Rede, s.Alternativa, s.Parametros));
    return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(Coluna))->AsString();
  };
  // DUPLO exists in both companies, so LOJA's row must win. SO FILIAL exists in FILIAL alone and
  // is still found. MISTO is LOJA's prospect and FILIAL's customer: the company weighs more than
  // the kind of party, so the prospect is read.
  const struct {
    const char *tipo, *parte, *cidade;
  } casos[] = {{"Venda", "DUPLO", "Loja"}, {"Compra", "DUPLO", "Loja"}, {"Venda", "PROSPECTO", "Loja"},
               {"Venda", "SO FILIAL", "Filial"}, {"Venda", "MISTO", "Loja"}};
  for (const auto& c : casos) {
    fastmov::DocumentoFast d;
    d.TextoTipo = QString::fromUtf8(c.tipo);
    d.Empresa = QStringLiteral("LOJA");
    d.Numero = QStringLiteral("VN-1");
    d.Cliente = QString::fromUtf8(c.parte);
    // The seller is also called DUPLO and exists in both companies, so the apelido has to read
    // Loja whatever the party of the case.
    d.Vendedor = QStringLiteral("DUPLO");
    for (const char* texto : {"Nota Simples A4 Produto x Serviço", "Nota Simples fr3", "Orçamento fr3"}) {
      SCOPED_TRACE(std::string(c.tipo) + " " + c.parte + " " + texto);
      const auto e = fastmov::EntradaFastDoTexto(QString::fromUtf8(texto));
      ASSERT_TRUE(e);
      for (const fastmov::SlotFast& s : fastmov::MontaNotaFast(*e, d, {}).Slots) {
        // A prospect is read by the notes that offer one.
        const bool prospecto = QLatin1String(c.parte) == u"PROSPECTO" || QLatin1String(c.parte) == u"MISTO";
        // Slot 3 carries the party. For a prospect it is checked where it has an alternative
        // statement, which is how a note offers the prospects' register.
        if (s.Slot == 3 && (!prospecto || !s.Alternativa.isEmpty()))
          EXPECT_EQ(le(s, "cidade"), QLatin1String(c.cidade));
        if (s.Sql.contains(QLatin1String("from vendedor"))) EXPECT_EQ(le(s, "apelido"), "Loja");
      }
    }
    // The contract is checked for the sales to DUPLO and SO FILIAL and left out for the two
    // prospects.
    if (QLatin1String(c.tipo) == u"Venda" && QLatin1String(c.parte) != u"PROSPECTO" &&
        QLatin1String(c.parte) != u"MISTO") {
      const fastmov::NotaFast contrato = fastmov::MontaContratoFirma("acme.fr3", d, "configgrla0", "1", "2");
      for (const fastmov::SlotFast& s : contrato.Slots)
        if (s.Slot == 3) EXPECT_EQ(le(s, "cidade"), QLatin1String(c.cidade)) << c.parte;
    }
  }
}

TEST(EstMovFastRegras, EntradasModelosEContratosDaFirma) {
  using namespace fastmov;
  // Without a prefix the firm's family offers nothing and takes no entry.
  EXPECT_TRUE(EntradasContrato("").isEmpty());
  // An empty prefix would otherwise match the start of any text, so it gives no model.
  EXPECT_EQ(ModeloContratoFirma("", "Contrato"), "");
  EXPECT_EQ(EntradasContrato("ACME"),
            (QStringList{"ACME contrato", "ACME instalação", "ACME desenvolvimento", "ACME responsabilidade fiscal"}));
  const struct {
    const char *entrada, *modelo;
  } casos[] = {{"ACME contrato", "acme_contrato.fr3"},
               {"ACME responsabilidade fiscal", "acme_responsabilidade_fiscal.fr3"},
               {"ACME aditivo", "acme.fr3"},
               {"Nota Simples A4", ""}};
  // A listed entry becomes a file name in lower case with underscores for spaces. An entry with
  // the prefix that is not in the list falls back to the prefix's general model, and a text
  // without the prefix gives an empty name.
  for (const auto& c : casos)
    EXPECT_EQ(ModeloContratoFirma("ACME", QString::fromUtf8(c.entrada)), QLatin1String(c.modelo)) << c.entrada;

  const struct {
    const char* texto;
    const char* modelo;
  } notas[] = {{"Nota Simples A4 Produto x Serviço", "notaprodserva4_4.fr3"},
               {"Nota Simples fr3", "movimentonotasimplesa404062020.fr3"},
               {"Nota A4 com total de caixas fr3", "movimentoa4caixa09062020.fr3"},
               {"Orçamento fr3", "movimentoa4.fr3"},
               {"Nota Simples A4 com Foto", "notafotoitema4-17012017.fr3"}};
  DocumentoFast d;
  d.TextoTipo = QStringLiteral("Venda");
  d.Empresa = QStringLiteral("LOJA");
  d.Numero = QStringLiteral("VN-1");
  // The apostrophe would break a statement built by joining texts, and the order field carries
  // more than a column name. The customer and the number have to travel as parameters, and such an
  // order text must not reach the SQL.
  d.Cliente = QStringLiteral("O'BRIEN");
  d.CampoOrdemItens = QStringLiteral("descricao; drop table x");
  for (const auto& n : notas) {
    const auto e = EntradaFastDoTexto(QString::fromUtf8(n.texto));
    ASSERT_TRUE(e) << n.texto;
    const NotaFast f = MontaNotaFast(*e, d, {});
    EXPECT_EQ(f.Modelo, QLatin1String(n.modelo));
    // No value of the document is written into a statement.
    for (const SlotFast& s : f.Slots) {
      // The search is for BRIEN without the O' so that a value written in with its apostrophe
      // escaped would be found too.
      EXPECT_FALSE(s.Sql.contains(QLatin1String("BRIEN")) || s.Sql.contains(QLatin1String("VN-1")) ||
                   s.Sql.contains(QLatin1String("drop table")))
          << s.Sql.toStdString();
    }
  }
  // The plain A4 note is not a template entry, although longer texts that begin the same way are,
  // so the text has to match as a whole.
  EXPECT_FALSE(EntradaFastDoTexto("Nota Simples A4"));
  // An incoming transfer has a supplier as its counterpart, and a sale does not.
  EXPECT_TRUE(ContraparteFornecedor("Transferência Entrada"));
  EXPECT_FALSE(ContraparteFornecedor("Venda"));
}

}  // namespace
}  // namespace kvtest
