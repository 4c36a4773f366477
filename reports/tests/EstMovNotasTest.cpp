// The movement screen's notes: the receipt rolls and quick letters as golden
// bytes (Windows-1252, lines ended by 0x0A 0x0D, SI where the layout puts it),
// sent once through a raw file target; the A5 note prepared, written as PDF and
// read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRawPrinter.h"
#include "platform/KvRelatorioExporta.h"
#include "platform/KvWindows1252.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/tests/KvRelatorioTestUtil.h"
#include "reports/EstMovBobinas.h"
#include "reports/EstFtE.h"
#include "reports/EstMovFaturas.h"
#include "reports/EstMovNotas.h"
#include "reports/EstSai01.h"
#include "reports/EstSai06.h"
#include "reports/Nota02.h"
#include "stock/EstMovOrcamentoRegras.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovFaturaRegras.h"
#include "stock/tests/EstMovTeste.h"

namespace {

using namespace bobinamov;

QByteArray bytesBob(const QStringList& linhas) {
  QByteArray b;
  for (const QString& l : linhas) b += TextoWindows1252(l) + QByteArray("\n\r");
  return b;
}

class EstMovNotasTest : public kvtest::EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    ASSERT_TRUE(dir_.isValid());
    for (const char* t : {"estoque", "formapag"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("insert into formapag (descricao,administracao) values ('CARTAO 3',3),('DINHEIRO',0)");
    p.executa(
        "insert into cliente (fantasia,nome,cpf,cgc,inscricaoestadual,fonecomercial,logradouro,endereco,numero,"
        "bairro,cep,referencia,cidade,estado,apelido) values ('MARIA','Maria da Conceição','000.000.000-00',"
        "'12.345.678/0001-90','ISENTO','(11) 3333-4444','Rua','das Flores','120','Centro','01001-000',"
        "'Fundos','São Paulo','SP','Mari')");
    p.executa("insert into estoque (empresa,codigo,localizacao,fornecedor) values ('LOJA','A1','PRAT-01','ACME'),"
              "('LOJA','B2','PRAT-22','CAFEEIRA')");
    cabecalho("venda", "VN-00000001/a0", "1", "MARIA", 145,
              "vendedor='JOÃO',observacao='Entregar à tarde',descontototal=0");
    p.executa(
        "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,precovenda,"
        "total,vldesconto,ipi,tipo) values "
        "('LOJA','VN-00000001/a0','A1','FAB-001','Água mineral 500ml','Água mineral 500ml','UN',2,5,10,0,0,'1'),"
        "('LOJA','VN-00000001/a0','B2','FAB-002','Café torrado especial','Café torrado especial','PC',1,140,135,5,"
        "5,'1'),"
        "('LOJA','VN-00000001/a0','C3','FAB-003','Produto removido','Produto removido','UN',1,99,99,0,0,'R')");
    financeiro("recpag", "VN-00000001/a0-1", "MARIA", 4, 97,
               "formapagamento='CARTAO 3',valorreal=97,datapagamento='2024-03-10'");
    financeiro("recpag", "VN-00000001/a0-2", "MARIA", 2, 48, "formapagamento='DINHEIRO'");
    financeiro("recpag", "VN-00000001/a01-1", "MARIA", 2, 999, "formapagamento='DINHEIRO'");
    // Another company's sale drew the same number for the same customer.
    financeiro("recpag", "VN-00000001/a0-1", "MARIA", 2, 777, "empresa='FILIAL',formapagamento='DINHEIRO'");
  }

  // LOJA's quotation OR-00000001/a0 of the os table, laid out as the A5 note.
  static notamov::NotaMovimento orcamentoA5(const SessaoMovimento& S) {
    notamov::NotaMovimento n;
    n.Sessao = &S;
    n.TextoTipo = QStringLiteral("Orçamento");
    n.TabelaMovimento = QStringLiteral("os");
    n.Empresa = QStringLiteral("LOJA");
    n.Numero = QStringLiteral("OR-00000001/a0");
    n.Listagem = QStringLiteral("Nota Simples A5");
    return n;
  }

  // The A5 note of a stored sale-table document.
  static std::unique_ptr<TNotaSimplesA5> notaA5(const SessaoMovimento& S, const char* Texto, const char* Codigo,
                                                const char* Numero) {
    notamov::NotaMovimento n;
    n.Sessao = &S;
    n.TextoTipo = QString::fromUtf8(Texto);
    n.CodigoTipo = QString::fromLatin1(Codigo);
    n.Empresa = QStringLiteral("LOJA");
    n.Numero = QString::fromLatin1(Numero);
    n.Listagem = QStringLiteral("Nota Simples A5");
    return notamov::MontaNotaA5(n, {});
  }

  DocumentoBruto documento(int LarguraNome, EntradasBruto Entradas) {
    DocumentoBruto d = LeDocumentoBruto(&p.amb.db().Rede, QStringLiteral("venda"), QStringLiteral("vendadet"),
                                        QStringLiteral("LOJA"), QStringLiteral("VN-00000001/a0"),
                                        QStringLiteral("recno"), Entradas);
    const QString nome = QStringLiteral("Comércio de Utilidades Domésticas Irmãos Andrade e Filhos Ltda ME");
    d.Empresa = QString(nome + QStringLiteral(" XYZWK")).left(LarguraNome);
    d.Endereco1 = QStringLiteral("Av. Brasil, 1000 - Centro - São Paulo/SP");
    d.Endereco2 = QStringLiteral("CNPJ 11.222.333/0001-44 - Fone (11) 2222-3333");
    d.Titulo = QStringLiteral("Pedido de Venda");
    d.DataServidor = QStringLiteral("15/03/2024");
    d.Hora = QStringLiteral("10:30:00");
    return d;
  }

  QTemporaryDir dir_;
};

TEST_F(EstMovNotasTest, BobinasECartasEmBytesDeOuro) {
  ASSERT_EQ(documento(70, EntradasBruto::DaTela).Empresa.size(), 70);
  const struct {
    const char* Nome;
    QStringList (*Layout)(const DocumentoBruto&);
    EntradasBruto Entradas;
  } layouts[] = {{"bobina10", LinhasBobina10, EntradasBruto::DaTela},
                 {"bobina12", LinhasBobina12, EntradasBruto::DaTela},
                 {"carta", LinhasCartaRapido, EntradasBruto::DoCliente},
                 {"cartacomprimida", LinhasCartaComprimida, EntradasBruto::DaTela}};
  for (const auto& l : layouts)
    for (int largura : {70, 41}) {
      const QStringList linhas = l.Layout(documento(largura, l.Entradas));
      const QString arquivo =
          QStringLiteral(KV_BOBINAS_DIR "/%1-%2.prn").arg(QString::fromLatin1(l.Nome)).arg(largura);
      if (qEnvironmentVariableIsSet("KV_GRAVA_BOBINAS")) {
        QFile g(arquivo);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytesBob(linhas));
      }
      QFile g(arquivo);
      ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << arquivo.toStdString();
      EXPECT_EQ(bytesBob(linhas), g.readAll()) << arquivo.toStdString();
    }

  const QStringList b10 = LinhasBobina10(documento(70, EntradasBruto::DaTela));
  const QStringList b10curto = LinhasBobina10(documento(41, EntradasBruto::DaTela));
  const QStringList b12 = LinhasBobina12(documento(41, EntradasBruto::DaTela));
  const QString si(QChar(0x0F));
  // A 70-character name: its first 65 characters, no centring; 41: 12 blanks.
  EXPECT_EQ(b10[3], QString(si + RemoveAcentos(documento(70, EntradasBruto::DaTela).Empresa).left(65)));
  EXPECT_EQ(b10curto[3],
            QString(si + QString(12, QLatin1Char(' ')) + RemoveAcentos(documento(41, EntradasBruto::DaTela).Empresa)));
  // Column titles of exactly 65 and 79 characters with "R$".
  EXPECT_TRUE(b10.contains(QStringLiteral("Codigo|Codigo Fabrica|  Localizacao   | Qtde |R$ Unit| R$ Total  ")));
  EXPECT_TRUE(
      b12.contains(QStringLiteral("Codigo|            Descricao             |Fornecedor| Qtde |R$ Unit| R$ Total  ")));
  for (const QString& l : b10) EXPECT_LE(l.size(), 66) << l.toStdString();
  for (const QString& l : b12) EXPECT_LE(l.size(), 80) << l.toStdString();
  // The removed item is on no roll, in no count and on neither letter.
  EXPECT_FALSE(b10.join(u'\n').contains(QStringLiteral("C3")));
  EXPECT_FALSE(b12.join(u'\n').contains(QStringLiteral("C3")));
  EXPECT_TRUE(b10.join(u'\n').contains(QStringLiteral("Qtde Itens: 2")));
  const QStringList carta = LinhasCartaRapido(documento(41, EntradasBruto::DoCliente));
  const QStringList comprimida = LinhasCartaComprimida(documento(41, EntradasBruto::DaTela));
  EXPECT_FALSE(carta.join(u'\n').contains(QStringLiteral("C3")));
  EXPECT_FALSE(comprimida.join(u'\n').contains(QStringLiteral("C3")));
  // No header discount: the quick letter prints the items' discounts.
  EXPECT_TRUE(carta.contains(QStringLiteral("Desconto: 5,00 Total a  Pagar: 145,00").rightJustified(80)));
  EXPECT_FALSE(b10.join(u'\n').contains(QStringLiteral("Desconto:")));
  // The paid card entry grossed up by its form's fee (97 / 0,97); another
  // document of the same beginning is no entry of this one.
  EXPECT_TRUE(b10.contains(QStringLiteral("    Pago em CARTAO 3 R$:100,00")));
  EXPECT_TRUE(b10.contains(QStringLiteral(" Vencimento:10/04/2024  Em DINHEIRO R$:48,00")));
  EXPECT_FALSE(b10.join(u'\n').contains(QStringLiteral("999")));
  // Nor is the entry of another company's document of the same number, on any
  // layout.
  for (const QStringList& l : {b10, b12, carta, comprimida})
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("777"))) << l.join(u'\n').toStdString();
  // A CPF of zeros is no CPF: the CNPJ and the state registration print.
  EXPECT_TRUE(b10.contains(QStringLiteral("CNPJ:12.345.678/0001-90")));
  EXPECT_TRUE(b10.contains(QStringLiteral("INSC:ISENTO")));
  EXPECT_FALSE(b10.join(u'\n').contains(QStringLiteral("CPF:")));
  EXPECT_EQ(CreditoBobina(65).size(), 65);
  EXPECT_TRUE(CreditoBobina(65).startsWith(QStringLiteral("---->")));
  EXPECT_TRUE(CreditoBobina(65).endsWith(QStringLiteral("<---")));

  // Through a raw file target: the same bytes reach it.
  kv::impressao::DefineLeitorCups({});
  kv::impressao::DefineAlvos({{QStringLiteral("BOBINA"), kv::impressao::TipoImpressora::Arquivo,
                               dir_.filePath(QStringLiteral("rolo/r.prn")), kv::impressao::FormatoAlvo::Bruto}});
  TRAWPrinter impressora;
  impressora.PrinterName = QStringLiteral("BOBINA");
  QString erro;
  ASSERT_TRUE(ImprimeBruto(impressora, b10, erro)) << erro.toStdString();
  const QStringList gerados = QDir(dir_.filePath(QStringLiteral("rolo"))).entryList(QDir::Files);
  ASSERT_EQ(gerados.size(), 1);
  QFile f(dir_.filePath(QStringLiteral("rolo/")) + gerados.first());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytesBob(b10));
  // A printer that cannot be opened is told, never reported as printed.
  TRAWPrinter ausente;
  ausente.PrinterName = QStringLiteral("NAO EXISTE");
  EXPECT_FALSE(ImprimeBruto(ausente, b10, erro));
  EXPECT_FALSE(erro.isEmpty());
  kv::impressao::DefineAlvos({});
}

// The document's freight payable to its carrier ("-FR") is the shop's debt:
// no roll or letter prints it among the customer's payments, which still print.
TEST_F(EstMovNotasTest, BobinasECartasSemOFreteAPagar) {
  financeiro("recpag", "VN-00000001/a0-FR", "TRANSPORTES RAPIDO", 2, 33.33, "formapagamento='BOLETO FRETE'");
  const struct {
    const char* Nome;
    QStringList (*Layout)(const DocumentoBruto&);
    EntradasBruto Entradas;
    const char* Cliente;  // a payment of the customer's the layout still prints
  } layouts[] = {{"bobina10", LinhasBobina10, EntradasBruto::DaTela, "Em DINHEIRO R$:48,00"},
                 {"bobina12", LinhasBobina12, EntradasBruto::DaTela, "Em DINHEIRO R$:48,00"},
                 {"carta", LinhasCartaRapido, EntradasBruto::DoCliente, "Em DINHEIRO R$:48,00"},
                 {"cartacomprimida", LinhasCartaComprimida, EntradasBruto::DaTela, "VN-00000001/a0-2"}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.Nome);
    const QString texto = l.Layout(documento(70, l.Entradas)).join(u'\n');
    EXPECT_TRUE(texto.contains(QString::fromUtf8(l.Cliente))) << texto.toStdString();
    for (const char* frete : {"33,33", "-FR", "BOLETO FRETE"})
      EXPECT_FALSE(texto.contains(QString::fromLatin1(frete))) << frete << '\n' << texto.toStdString();
  }
}

// Nor do the notes and the invoices that read the screen's list of entries:
// the notes' payments and the invoice's duplicates are the customer's.
TEST_F(EstMovNotasTest, NotasEFaturaSemOFreteAPagar) {
  financeiro("recpag", "VN-00000001/a0-FR", "TRANSPORTES RAPIDO", 2, 33.33, "formapagamento='DINHEIRO'");
  TZQuery recpag(&p.amb.db().Rede);
  recpag.SQL.SetText(QStringLiteral("select * from recpag where empresa='LOJA' and (documento='VN-00000001/a0' or "
                                    "documento like 'VN-00000001/a0-%') order by documento"));
  recpag.Open();
  ASSERT_EQ(recpag.RecordCount(), 3);
  QStringList nota, fatura;
  for (const impmov::EntradaNota& e : notamov::EntradasDaTela(SessaoDoPrograma().Rede, recpag)) nota << e.Documento;
  for (const faturamov::EntradaFatura& e : faturamov::EntradasFatura(recpag)) fatura << e.Documento;
  const QStringList doCliente{"VN-00000001/a0-1", "VN-00000001/a0-2"};
  EXPECT_EQ(nota, doCliente);
  EXPECT_EQ(fatura, doCliente);
  // The freight payable alone: nothing of the customer's to list or bill.
  recpag.SQL.SetText(QStringLiteral("select * from recpag where documento='VN-00000001/a0-FR'"));
  recpag.Open();
  ASSERT_EQ(recpag.RecordCount(), 1);
  EXPECT_TRUE(notamov::EntradasDaTela(SessaoDoPrograma().Rede, recpag).isEmpty());
  EXPECT_TRUE(faturamov::EntradasFatura(recpag).isEmpty());
}

// The payments grossed up by their form's fee at the cent once, as the receipt
// gives them, on the A5/A4 notes and the rolls: 1,24 at 3,5 % is 1,28 (it was
// 1,2850 at the fourth place and printed 1,29), 4,02 at 20 % 5,03.
TEST_F(EstMovNotasTest, PagamentosComTaxaNoCentavo) {
  p.executa("delete from recpag");
  p.executa("insert into formapag (descricao,administracao) values ('CARTAO X',3.5),('BOLETO Y',20)");
  financeiro("recpag", "VN-00000001/a0-1", "MARIA", 4, 1.24,
             "formapagamento='CARTAO X',valorreal=1.24,datapagamento='2024-03-10'");
  financeiro("recpag", "VN-00000001/a0-2", "MARIA", 2, 4.02, "formapagamento='BOLETO Y'");
  financeiro("recpag", "VN-00000001/a0-3", "MARIA", 4, 8.04,
             "formapagamento='BOLETO Y',valorreal=4.02,datapagamento='2024-03-10'");
  const struct {
    double previsto, real;
  } esperado[] = {{1.28, 1.28}, {5.03, 0}, {10.05, 5.03}};
  TZQuery recpag(&p.amb.db().Rede);
  recpag.SQL.SetText(QStringLiteral("select * from recpag order by documento"));
  recpag.Open();
  const QList<impmov::EntradaNota> tela = notamov::EntradasDaTela(SessaoDoPrograma().Rede, recpag);
  const DocumentoBruto rolo = documento(70, EntradasBruto::DaTela);
  ASSERT_EQ(tela.size(), 3);
  ASSERT_EQ(rolo.Entradas.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tela[i].Previsto, Currency(esperado[i].previsto));
    EXPECT_EQ(tela[i].RealBruto, Currency(esperado[i].real));
    EXPECT_EQ(tela[i].Pago, Currency(esperado[i].real));
    EXPECT_EQ(rolo.Entradas[size_t(i)].Previsto, Currency(esperado[i].previsto));
    EXPECT_EQ(rolo.Entradas[size_t(i)].Real, Currency(esperado[i].real));
  }
}

TEST_F(EstMovNotasTest, NotaA5ComTotaisPagamentosEPdf) {
  const SessaoMovimento s = sessao();
  notamov::NotaMovimento n;
  n.Sessao = &s;
  n.TextoTipo = QStringLiteral("Venda");
  n.CodigoTipo = QStringLiteral("1");
  n.Empresa = QStringLiteral("LOJA");
  n.Numero = QStringLiteral("VN-00000001/a0");
  n.Listagem = QStringLiteral("Nota Simples A5");
  p.executa("update venda set tipo='1',descontototal=3,observacao='Linha um\nLinha dois\nLinha tres' "
            "where numero='VN-00000001/a0'");
  TZQuery recpag(&p.amb.db().Rede);
  recpag.SQL.SetText(QStringLiteral("select * from recpag where empresa='LOJA' and documento like 'VN-00000001/a0-%' order by documento"));
  recpag.Open();
  std::unique_ptr<TNotaSimplesA5> nota =
      notamov::MontaNotaA5(n, notamov::EntradasDaTela(SessaoDoPrograma().Rede, recpag));
  EXPECT_EQ(nota->Soma->Caption, QStringLiteral("153,00"));  // 145 + 5 + 3
  EXPECT_EQ(nota->TotDesconto->Caption, QStringLiteral("8,00"));
  EXPECT_EQ(nota->TotLiquido->Caption, QStringLiteral("145,00"));
  EXPECT_EQ(nota->LbTotal->Caption, QStringLiteral("Total  da Nota R$:"));
  EXPECT_EQ(nota->CpfCnpj->Caption, QStringLiteral("12.345.678/0001-90"));
  ASSERT_EQ(nota->QRMemo1->Lines.size(), 3);  // two payment lines, then the observation
  EXPECT_TRUE(nota->QRMemo1->Lines[0].startsWith(QStringLiteral("Pag Efetivado :VN-00000001/a0-1")));
  EXPECT_EQ(nota->QRMemo1->Height, 12 * 3 + 30 * 3);
  ASSERT_TRUE(nota->Relatorio->Prepare());
  const QString pdf = dir_.filePath(QStringLiteral("a5.pdf"));
  ASSERT_TRUE(kv::rel::GravaPdf(nota->Relatorio->Pages(), pdf));
  const QString texto = kvtest::textoDoPdf(pdf);
  for (const char* t : {"Água mineral 500ml", "Café torrado especial", "153,00", "145,00", "Total a Pagar R$",
                        "Outros Descontos R$", "VN-00000001/a0", "Linha dois"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("Produto removido")));

  // Without price: no totals, the caller's captions stay.
  n.Listagem = QStringLiteral("Nota Simples A5 sem Preço");
  nota = notamov::MontaNotaA5(n, notamov::EntradasDaTela(SessaoDoPrograma().Rede, recpag));
  EXPECT_FALSE(nota->TotLiquido->Visible);
  EXPECT_EQ(nota->LbPagar->Caption, QStringLiteral("Visto"));
  EXPECT_EQ(nota->QRMemo1->Lines, QStringList{QStringLiteral("Linha um\nLinha dois\nLinha tres")});
}

// The items' discounts in the A5 totals: a pre-order's items carry its code
// "D" and count; an item removed from a customer order ("R") does not.
TEST_F(EstMovNotasTest, NotaA5DescontosDosItensDoPrePedidoESemOsRemovidos) {
  const SessaoMovimento s = sessao();
  struct Caso {
    const char* Texto;
    const char* Codigo;
    const char* Numero;
    const char* Itens;  // rows of vendadet after the number
    const char* Soma;
    const char* Desconto;
  } casos[] = {
      {"Pré-Pedido", "D", "PP-00000001/a0", "'A1',1,100,95,5,'D'),('LOJA','PP-00000001/a0','B2',1,10,10,0,'D'",
       "110,00", "5,00"},
      {"Pedido Cliente", "6", "PD-00000001/a0", "'A1',1,50,48,2,'6'),('LOJA','PD-00000001/a0','B2',1,70,63,7,'R'",
       "50,00", "2,00"},
      // A till sale with goods given back keeps the returned line as "X": its
      // discount (3,00) is no discount of the sale.
      {"Venda", "1", "VN-00000002/a0", "'A1',1,50,48,2,'1'),('LOJA','VN-00000002/a0','B2',1,20,17,3,'X'", "50,00",
       "2,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Texto);
    const double total = QString::fromLatin1(c.Codigo) == u"D" ? 105 : 48;
    cabecalho("venda", c.Numero, c.Codigo, "MARIA", total, "descontototal=0");
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,precovenda,total,vldesconto,tipo) "
                             "values ('LOJA','%1',%2)")
                  .arg(QString::fromLatin1(c.Numero), QString::fromLatin1(c.Itens)));
    std::unique_ptr<TNotaSimplesA5> nota = notaA5(s, c.Texto, c.Codigo, c.Numero);
    EXPECT_EQ(nota->Soma->Caption, QString::fromLatin1(c.Soma));
    EXPECT_EQ(nota->TotDesconto->Caption, QString::fromLatin1(c.Desconto));
    EXPECT_TRUE(nota->TotDesconto->Visible);
  }
}

// The quick letter without a header discount prints the sold items' own: a line
// given back at the till ("X", or "D" outside a pre-order) adds none of its 3,00.
TEST_F(EstMovNotasTest, CartaRapidaDescontosSoDosItensVendidos) {
  const struct {
    const char* Codigo;
    const char* Numero;
    const char* Itens;  // rows of vendadet after the company
    const char* Desconto;
  } casos[] = {
      {"1", "VN-00000002/a0", "'VN-00000002/a0','A1',1,50,48,2,'1'),('LOJA','VN-00000002/a0','B2',1,20,17,3,'X'",
       "2,00"},
      {"1", "VN-00000003/a0", "'VN-00000003/a0','A1',1,50,48,2,'1'),('LOJA','VN-00000003/a0','B2',1,20,17,3,'D'",
       "2,00"},
      {"D", "PP-00000001/a0", "'PP-00000001/a0','A1',1,50,48,2,'D'),('LOJA','PP-00000001/a0','B2',1,20,17,3,'D'",
       "5,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    cabecalho("venda", c.Numero, c.Codigo, "MARIA", 48, "descontototal=0");
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,precovenda,total,vldesconto,tipo) "
                             "values ('LOJA',%1)")
                  .arg(QString::fromLatin1(c.Itens)));
    const QStringList carta = LinhasCartaRapido(LeDocumentoBruto(
        &p.amb.db().Rede, QStringLiteral("venda"), QStringLiteral("vendadet"), QStringLiteral("LOJA"),
        QString::fromLatin1(c.Numero), QStringLiteral("recno"), EntradasBruto::DoCliente));
    EXPECT_TRUE(carta.contains(
        QStringLiteral("Desconto: %1 Total a  Pagar: 48,00").arg(QString::fromLatin1(c.Desconto)).rightJustified(80)))
        << carta.join(u'\n').toStdString();
  }
}

// A consigned sale's and a rental's line hold their discount for each unit
// charged (units less those not taken, each day of a rental): the A5 note's
// gross and other discounts, and the quick letter's discount, count the whole
// line's, as its total does.
TEST_F(EstMovNotasTest, DescontoDeCadaUnidadeNaNotaA5ENaCartaRapida) {
  const SessaoMovimento s = sessao();
  const struct {
    const char* Texto;
    const char* Codigo;
    const char* Numero;
    double Total;
    const char* Itens;  // rows of vendadet after the number
    const char* Soma;
    const char* Desconto;
    std::pair<const char*, const char*> Unitarios[2];  // code, unit price less each unit's discount
  } casos[] = {
      // 5 at 20,00 with 2,00 off each: 90,00 of 100,00.
      {"Venda Consignada", "A", "VC-00000001/a0", 90, "'A1',5,0,20,90,2,'A',null,null", "100,00", "10,00",
       {{"A1", "18,00"}, {nullptr, nullptr}}},
      // 2 units for 3 days at 10,00 with 1,00 off each a day (54,00 of 60,00);
      // 3 units of which 1 not taken, one day, 2,00 off each (16,00 of 20,00).
      {"Locação", "L", "LC-00000001/a0", 70,
       "'A1',2,0,10,54,1,'L','2024-01-01 10:00','2024-01-04 10:00'),"
       "('LOJA','LC-00000001/a0','B2',3,1,10,16,2,'L',null,null",
       "80,00", "10,00", {{"A1", "9,00"}, {"B2", "8,00"}}},
      // Any other line's discount is the whole line's.
      {"Venda", "1", "VN-00000005/a0", 90, "'A1',5,0,20,90,10,'1',null,null", "100,00", "10,00",
       {{"A1", "18,00"}, {nullptr, nullptr}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Texto);
    cabecalho("venda", c.Numero, c.Codigo, "MARIA", c.Total, "descontototal=0");
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,qtd_cancelado,precovenda,total,"
                             "vldesconto,tipo,inicioservico,terminoservico) values ('LOJA','%1',%2)")
                  .arg(QString::fromLatin1(c.Numero), QString::fromLatin1(c.Itens)));
    std::unique_ptr<TNotaSimplesA5> nota = notaA5(s, c.Texto, c.Codigo, c.Numero);
    EXPECT_EQ(nota->Soma->Caption, QString::fromLatin1(c.Soma));
    EXPECT_EQ(nota->TotDesconto->Caption, QString::fromLatin1(c.Desconto));
    const QStringList carta = LinhasCartaRapido(LeDocumentoBruto(
        &p.amb.db().Rede, QStringLiteral("venda"), QStringLiteral("vendadet"), QStringLiteral("LOJA"),
        QString::fromLatin1(c.Numero), QStringLiteral("recno"), EntradasBruto::DoCliente));
    EXPECT_TRUE(carta.contains(QStringLiteral("Desconto: %1 Total a  Pagar: %2")
                                   .arg(QString::fromLatin1(c.Desconto), impmov::NumeroNota(c.Total))
                                   .rightJustified(80)))
        << carta.join(u'\n').toStdString();
    // The compressed letter's unit price less each unit's discount.
    const QStringList comprimida = LinhasCartaComprimida(LeDocumentoBruto(
        &p.amb.db().Rede, QStringLiteral("venda"), QStringLiteral("vendadet"), QStringLiteral("LOJA"),
        QString::fromLatin1(c.Numero), QStringLiteral("recno"), EntradasBruto::DaTela));
    for (const auto& [codigo, unitario] : c.Unitarios) {
      if (!codigo) continue;
      const QString coluna = u'|' + QString::fromLatin1(unitario).rightJustified(16) + u'|';
      EXPECT_TRUE(std::any_of(comprimida.begin(), comprimida.end(), [&](const QString& l) {
        return l.contains(u'|' + QString::fromLatin1(codigo).leftJustified(13) + u'|') && l.contains(coluna);
      })) << codigo << '\n'
          << comprimida.join(u'\n').toStdString();
    }
  }
}

TEST_F(EstMovNotasTest, NotaA5AcrescimoECliPotDoOrcamento) {
  const SessaoMovimento s = sessao();
  p.executa("insert into clipot (fantasia,nome,cpf) values ('PEDRO','Pedro Prospect','123.456.789-09')");
  cabecalho("os", "OR-00000001/a0", "3", "PEDRO", 110, "acrescimototal=6");
  p.executa("insert into osdet (empresa,numero,codigo,descricao,detalhada,qtde,precovenda,total,vlacrescimo,tipo) "
            "values ('LOJA','OR-00000001/a0','A1','Agua','Agua',1,100,104,4,'3')");
  notamov::NotaMovimento n;
  n.Sessao = &s;
  n.TextoTipo = QStringLiteral("Orçamento");
  n.CodigoTipo = QStringLiteral("3");
  n.TabelaMovimento = QStringLiteral("os");
  n.TabelaDetalhe = QStringLiteral("osdet");
  n.Empresa = QStringLiteral("LOJA");
  n.Numero = QStringLiteral("OR-00000001/a0");
  n.Listagem = QStringLiteral("Nota Simples A5");
  std::unique_ptr<TNotaSimplesA5> nota = notamov::MontaNotaA5(n, {});
  EXPECT_EQ(nota->LbOutrosDescontos->Caption, QStringLiteral("Acréscimo:"));
  EXPECT_EQ(nota->TotDesconto->Caption, QStringLiteral("10,00"));
  EXPECT_EQ(nota->Soma->Caption, QStringLiteral("104,00"));
  EXPECT_EQ(nota->Nome->Caption, QStringLiteral("Pedro Prospect"));
  EXPECT_EQ(nota->CpfCnpj->Caption, QStringLiteral("123.456.789-09"));
}

TEST_F(EstMovNotasTest, NotaA5LetterComLocalizacaoEProspectSemEndereco) {
  SessaoMovimento s = sessao();
  s.Config.notaa5letterlocalizacao = true;
  s.Config.TituloEntInterna = QStringLiteral("ENTRADA");
  p.executa("update estoque set localizacao='A3' where codigo='A1'");
  p.executa("update estoque set localizacao='' where codigo='B2'");
  notamov::NotaMovimento n;
  n.Sessao = &s;
  n.TextoTipo = QStringLiteral("Venda");
  n.Empresa = QStringLiteral("LOJA");
  n.Numero = QStringLiteral("VN-00000001/a0");
  n.Listagem = QStringLiteral("Nota Simples A5 Letter");
  // The screen's item list as it is open, the removed item in it.
  TZQuery itens(&p.amb.db().Rede);
  itens.SQL.SetText(QStringLiteral("select * from vendadet where numero='VN-00000001/a0' order by recno"));
  itens.Open();
  std::unique_ptr<TNotaSimplesA5> nota = notamov::MontaNotaA5Letter(n, {}, itens);
  QStringList linhas;
  for (nota->Itens.First(); !nota->Itens.Eof(); nota->Itens.Next())
    linhas << nota->Itens.FieldByName(QStringLiteral("detalhada"))->AsString();
  EXPECT_EQ(linhas, (QStringList{"Água mineral 500ml (A3)", "Café torrado especial"}));
  EXPECT_FALSE(nota->LbAcres->Visible);
  EXPECT_FALSE(nota->QrEndereco->Lines.isEmpty());
  ASSERT_TRUE(nota->Relatorio->Prepare());
  EXPECT_TRUE(kv::rel::TextoDasPaginas(nota->Relatorio->Pages()).contains(QStringLiteral("(A3)")));

  // A prospect's quotation: its data, no address line; a transfer in takes the
  // internal entry's title on this note.
  p.executa("insert into clipot (fantasia,nome,cpf,endereco) values ('PEDRO','Pedro Prospect','123.456.789-09',"
            "'Rua X')");
  cabecalho("os", "OR-00000009/a0", "3", "PEDRO", 10);
  n.TextoTipo = QStringLiteral("Orçamento");
  n.TabelaMovimento = QStringLiteral("os");
  n.Numero = QStringLiteral("OR-00000009/a0");
  nota = notamov::MontaNotaA5Letter(n, {}, itens);
  EXPECT_EQ(nota->Nome->Caption, QStringLiteral("Pedro Prospect"));
  EXPECT_TRUE(nota->QrEndereco->Lines.isEmpty());
  n.TextoTipo = QStringLiteral("Transferência Entrada");
  EXPECT_EQ(notamov::MontaNotaA5Letter(n, {}, itens)->QrTipoNota->Caption, QStringLiteral("ENTRADA"));
  EXPECT_EQ(notamov::MontaNotaA5(n, {})->QrTipoNota->Caption, QStringLiteral("Transferência Entrada"));
}

TEST_F(EstMovNotasTest, NotaComFotoSemProdutoAusenteEImagemQueNaoAbre) {
  SessaoMovimento s = sessao();
  s.Config.TiTuloCompra = QStringLiteral("Pedido de Compra");
  p.executa("insert into fornec (fantasia,cgc,endereco) values ('ACME','98.765.432/0001-10','Av. Industrial')");
  cabecalho("venda", "CP-00000001/a0", "2", "ACME", 145);
  p.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,vlipi,tipo) "
      "values ('LOJA','CP-00000001/a0','A1','Agua','Agua mineral','UN',2,5,10,1,'2'),"
      "('LOJA','CP-00000001/a0','B2','Cafe','Cafe torrado','PC',1,135,135,4,'2'),"
      "('LOJA','CP-00000001/a0','ZZ','Sem cadastro','Sem cadastro','UN',9,1,9,0,'2')");
  QImage png(40, 30, QImage::Format_RGB32);
  png.fill(Qt::red);
  const QString foto = dir_.filePath(QStringLiteral("a1.png"));
  ASSERT_TRUE(png.save(foto));
  p.executa(QStringLiteral("update estoque set localfotoproduto=%1 where codigo='A1'").arg(EntreAspas(foto)));
  p.executa("update estoque set localfotoproduto='\\\\foto\\\\nao-existe.jpg' where codigo='B2'");
  notamov::NotaMovimento n;
  n.Sessao = &s;
  n.TextoTipo = QStringLiteral("Compra");
  n.TabelaMovimento = QStringLiteral("venda");
  n.Empresa = QStringLiteral("LOJA");
  n.Numero = QStringLiteral("CP-00000001/a0");
  TZQuery itens(&p.amb.db().Rede);
  itens.SQL.SetText(QStringLiteral("select * from vendadet where numero='CP-00000001/a0' order by recno"));
  itens.Open();
  std::shared_ptr<TNotaSimplesA4Foto> nota = notamov::MontaNotaA4Foto(n, QStringLiteral("Joana"), itens);
  // The item without a product is left out of the note and of its totals.
  EXPECT_EQ(nota->Soma->Caption, QStringLiteral("145,00"));
  EXPECT_EQ(nota->Ipi->Caption, QStringLiteral("5,00"));
  EXPECT_EQ(nota->QtdeItens->Caption, QStringLiteral("3"));
  EXPECT_EQ(nota->QrTipoNota->Caption, QStringLiteral("Pedido de Compra"));
  EXPECT_EQ(nota->CpfCnpj->Caption, QStringLiteral("98.765.432/0001-10"));
  // Exported as "t1t1", never printed nor previewed.
  QStringList chamadas;
  int fotos = 0;
  QString texto;
  DefineExecucaoFormularioFortes([&](std::shared_ptr<TFormularioImpressao> f, const QString& Modo, int,
                                     const QString& Nome) {
    chamadas << Modo + QLatin1Char(':') + Nome;
    ASSERT_TRUE(f->Relatorio()->Prepare());
    for (const kv::rel::Pagina& pg : f->Relatorio()->Pages().Lista)
      for (const kv::rel::Item& i : pg.Itens)
        if (i.Elemento == u"FotoProduto" && !i.Figura.isNull()) ++fotos;
    texto = kv::rel::TextoDasPaginas(f->Relatorio()->Pages());
    f->FormClose();
  });
  ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("G"), 1, QStringLiteral("t1t1"));
  DefineExecucaoFormularioFortes({});
  EXPECT_EQ(chamadas, QStringList{QStringLiteral("G:t1t1")});
  // One picture: the file that cannot be loaded prints none, not the previous one.
  EXPECT_EQ(fotos, 1);
  for (const char* t : {"Agua mineral", "Cafe torrado", "145,00", "Joana"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
  EXPECT_FALSE(texto.contains(QStringLiteral("Sem cadastro")));
}

TEST_F(EstMovNotasTest, NotaDeLocacaoComDiasEFrete) {
  const SessaoMovimento s = sessao();
  cabecalho("venda", "LO-00000001/a0", "J", "MARIA", 500,
            "descontototal=20,frete=30,acrescimototal=10,observacao='Devolver limpo'");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo,"
      "inicioservico,terminoservico) values "
      "('LOJA','LO-00000001/a0','A1','Betoneira','Betoneira 400 l','UN',1,300,300,'J','2024-03-10 09:00',"
      "'2024-03-13 09:00'),"
      "('LOJA','LO-00000001/a0','B2','Andaime','Andaime tubular','PC',2,80,160,'J','2024-03-10 10:00',"
      "'2024-03-13 08:00'),"
      "('LOJA','LO-00000001/a0','C3','Lona','Lona plastica','UN',1,40,40,'J',null,null)");
  notamov::NotaMovimento n;
  n.Sessao = &s;
  n.TextoTipo = QStringLiteral("Locação");
  n.Empresa = QStringLiteral("LOJA");
  n.Numero = QStringLiteral("LO-00000001/a0");
  std::shared_ptr<TCaixaSimplesA4> nota = notamov::MontaNotaLocacao(n, {});
  EXPECT_EQ(nota->Soma->Caption, QStringLiteral("480,00"));
  EXPECT_EQ(nota->Liquido->Caption, QStringLiteral("500,00"));
  EXPECT_EQ(nota->Desconto->Caption, QStringLiteral("20,00"));
  EXPECT_EQ(nota->LbDolar->Caption, QStringLiteral("Frete:"));
  EXPECT_EQ(nota->QrDolar->Caption, QStringLiteral("30,00"));
  EXPECT_EQ(nota->QtdeItens->Caption, QStringLiteral("4"));
  QStringList dias;
  for (nota->VendaDetX.First(); !nota->VendaDetX.Eof(); nota->VendaDetX.Next())
    dias << nota->VendaDetX.FieldByName(QStringLiteral("dias"))->AsString();
  // 10/03 to 13/03 counts 3; 70 hours count 2 whole days; no dates, none.
  EXPECT_EQ(dias, (QStringList{"3", "2", ""}));
  ASSERT_TRUE(nota->Relatorio()->Prepare());
  const QString pdf = dir_.filePath(QStringLiteral("locacao.pdf"));
  ASSERT_TRUE(kv::rel::GravaPdf(nota->Relatorio()->Pages(), pdf));
  const QString texto = kvtest::textoDoPdf(pdf);
  for (const char* t : {"Locação", "Data Devolução", "Dias", "13/03/2024", "Betoneira 400 l", "480,00", "500,00",
                        "Frete:", "30,00", "Total Locação R$", "Devolver limpo"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  nota->FormClose();
}

TEST_F(EstMovNotasTest, NotaComUnidadeRelacionadaPagamentosEObservacao) {
  const SessaoMovimento s = sessao();
  p.executa("update venda set observacao='Obs linha 1\nObs linha 2' where numero='VN-00000001/a0'");
  TZQuery recpag(&p.amb.db().Rede);
  recpag.SQL.SetText(QStringLiteral("select * from recpag where empresa='LOJA' and documento like 'VN-00000001/a0-%' order by documento"));
  recpag.Open();
  notamov::NotaMovimento n;
  n.Sessao = &s;
  n.TextoTipo = QStringLiteral("Venda");
  n.Empresa = QStringLiteral("LOJA");
  n.Numero = QStringLiteral("VN-00000001/a0");
  n.Maquina = p.valor("select coalesce(maquina,'') from venda where numero='VN-00000001/a0'");  // the header's, as the screen passes it
  n.TituloDocumento = QStringLiteral("Pedido de Venda");
  std::shared_ptr<TCaixaSimplesA4> nota =
      notamov::MontaNotaUnidadeRelacionada(n, notamov::EntradasDaTela(SessaoDoPrograma().Rede, recpag));
  ASSERT_EQ(nota->QrMemo1->Lines.size(), 3);
  EXPECT_EQ(nota->QrMemo1->Lines[0],
            QStringLiteral("Pag Doc:VN-00000001/a0-1  Venc:10/04/2024  R$:100,00  CARTAO 3  Doc.:  Pago:10/03/2024  "
                           "R$:100,00"));
  EXPECT_EQ(nota->QrMemo1->Lines[1],
            QStringLiteral("Pag Doc:VN-00000001/a0-2  Venc:10/04/2024  R$:48,00  DINHEIRO  Doc.:"));
  EXPECT_EQ(nota->QrMemo1->Lines[2], QStringLiteral("Obs linha 1\nObs linha 2"));
  EXPECT_FALSE(nota->Desconto->Visible);
  EXPECT_FALSE(nota->LbOutrosDescontos->Visible);
  EXPECT_EQ(nota->QtdeItens->Caption, QStringLiteral("3"));  // the removed item is left out
  EXPECT_EQ(nota->QrTipoNota->Caption, QStringLiteral("Pedido de Venda"));
  nota->FormClose();
  // Nor is the coffee the customer gave back in an exchange, marked either way:
  // it prints, but counts as none of the goods (2 items, where it made 3).
  for (const char* troca : {"tipo='X'", "detalhada='[Troca] Café torrado especial'"}) {
    SCOPED_TRACE(troca);
    p.executa(QStringLiteral("update vendadet set %1 where numero='VN-00000001/a0' and codigo='B2'")
                  .arg(QLatin1String(troca)));
    std::shared_ptr<TCaixaSimplesA4> troca1 = notamov::MontaNotaUnidadeRelacionada(n, {});
    EXPECT_EQ(troca1->QtdeItens->Caption, QStringLiteral("2"));
    EXPECT_EQ(troca1->VendaDetX.RecordCount(), 2);
    troca1->FormClose();
    p.executa("update vendadet set tipo='1',detalhada='Café torrado especial' where numero='VN-00000001/a0' and "
              "codigo='B2'");
  }
  // The header is the document's on its own workstation.
  n.Maquina = QStringLiteral("zz");
  std::shared_ptr<TCaixaSimplesA4> outra = notamov::MontaNotaUnidadeRelacionada(n, {});
  EXPECT_TRUE(outra->VendaX.IsEmpty());
  outra->FormClose();
}

// Another shop's customer and supplier bear the names of LOJA's (FILIAL's rows
// entered first): every note and invoice of LOJA's document prints LOJA's
// party's CPF/CNPJ and address; where LOJA has none of the name (its rows of
// no company), the first entered prints.
TEST_F(EstMovNotasTest, NotasComAParteDaEmpresaDoDocumento) {
  const SessaoMovimento s = sessao();
  p.executa("delete from cliente");
  p.executa("insert into cliente (fantasia,nome,cpf,cgc,endereco,empresa) values "
            "('MARIA','Maria de Outra Loja','','99.999.999/0001-99','Rua Errada','FILIAL'),"
            "('MARIA','Maria da Conceição','000.000.000-00','12.345.678/0001-90','das Flores','LOJA')");
  p.executa("insert into fornec (fantasia,cgc,endereco,empresa) values "
            "('ACME','88.888.888/0001-88','Rua Errada','FILIAL'),"
            "('ACME','98.765.432/0001-10','Av. Industrial','LOJA')");
  cabecalho("venda", "CP-00000001/a0", "2", "ACME", 145);
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo) "
            "values ('LOJA','CP-00000001/a0','A1','Agua','Agua mineral','UN',2,5,10,'2')");
  cabecalho("venda", "LO-00000001/a0", "J", "MARIA", 50);
  const auto nota = [&](const char* Texto, const char* Numero) {
    notamov::NotaMovimento n;
    n.Sessao = &s;
    n.TextoTipo = QString::fromUtf8(Texto);
    n.TabelaMovimento = QStringLiteral("venda");
    n.Empresa = QStringLiteral("LOJA");
    n.Numero = QString::fromLatin1(Numero);
    n.Maquina = p.valor(QStringLiteral("select coalesce(maquina,'') from venda where numero='%1'")
                            .arg(QLatin1String(Numero)));
    n.Listagem = QStringLiteral("Nota Simples A5");
    return n;
  };
  const auto documentos = [&](const QString& Cliente, const QString& Fornecedor, const QString& CpfFatura,
                              const QString& EnderecoRolo) {
    SCOPED_TRACE(QString(Cliente + u' ' + Fornecedor).toStdString());
    EXPECT_EQ(notamov::MontaNotaA5(nota("Venda", "VN-00000001/a0"), {})->CpfCnpj->Caption, Cliente);
    EXPECT_EQ(notamov::MontaNotaA5(nota("Compra", "CP-00000001/a0"), {})->CpfCnpj->Caption, Fornecedor);
    std::shared_ptr<TCaixaSimplesA4> a4 = notamov::MontaNotaUnidadeRelacionada(nota("Venda", "VN-00000001/a0"), {});
    EXPECT_EQ(a4->CpfCnpj->Caption, Cliente);
    a4->FormClose();
    std::shared_ptr<TCaixaSimplesA4> locacao = notamov::MontaNotaLocacao(nota("Locação", "LO-00000001/a0"), {});
    EXPECT_EQ(locacao->CpfCnpj->Caption, Cliente);
    locacao->FormClose();
    TZQuery itens(&p.amb.db().Rede);
    itens.SQL.SetText(QStringLiteral("select * from vendadet where numero='CP-00000001/a0' order by recno"));
    itens.Open();
    EXPECT_EQ(notamov::MontaNotaA4Foto(nota("Compra", "CP-00000001/a0"), QString(), itens)->CpfCnpj->Caption,
              Fornecedor);
    faturamov::TelaFatura tela;
    EXPECT_EQ(faturamov::MontaFaturaCompleta(nota("Venda", "VN-00000001/a0"), TipoMovimento::Venda, {}, tela)
                  ->CpfCnpj->Caption,
              CpfFatura);
    const DocumentoBruto rolo = documento(40, {});
    ASSERT_TRUE(rolo.Cadastro.has_value());
    EXPECT_EQ(rolo.Cadastro->Endereco, EnderecoRolo);
  };
  documentos(QStringLiteral("12.345.678/0001-90"), QStringLiteral("98.765.432/0001-10"),
             QStringLiteral("000.000.000-00"), QStringLiteral("das Flores"));
  // LOJA's customer and supplier of no company: the first entered (FILIAL's) prints.
  p.executa("update cliente set empresa=null where empresa='LOJA'");
  p.executa("update fornec set empresa='' where empresa='LOJA'");
  documentos(QStringLiteral("99.999.999/0001-99"), QStringLiteral("88.888.888/0001-88"),
             QStringLiteral("99.999.999/0001-99"), QStringLiteral("Rua Errada"));
}

// The same of a quotation to a prospect: the A5 note prints the CPF of LOJA's
// prospect, not of another shop's of the name entered first.
TEST_F(EstMovNotasTest, NotaDoOrcamentoComOProspectoDaEmpresa) {
  const SessaoMovimento s = sessao();
  p.executa("insert into clipot (fantasia,nome,cpf,empresa) values ('PROSP','Prospecto de Outra','999.999.999-99',"
            "'FILIAL'),('PROSP','Prospecto da Loja','111.111.111-11','LOJA')");
  cabecalho("os", "OR-00000001/a0", "3", "PROSP", 50);
  const notamov::NotaMovimento n = orcamentoA5(s);
  EXPECT_EQ(notamov::MontaNotaA5(n, {})->CpfCnpj->Caption, "111.111.111-11");
}

// A prospect of the name only another shop holds (FILIAL's, entered first)
// beside LOJA's own customer of that name: the quotation's A5 note and its new
// counterpart take LOJA's customer, where they took the other shop's prospect;
// LOJA's own prospect still comes before its customer.
TEST_F(EstMovNotasTest, NotaDoOrcamentoComOClienteDaEmpresaAntesDoProspectoDeOutra) {
  const SessaoMovimento s = sessao();
  p.executa("insert into clipot (fantasia,nome,cpf,empresa) values ('DUPLA','Prospecto de Outra','999.999.999-99',"
            "'FILIAL')");
  p.executa("insert into cliente (fantasia,nome,cpf,empresa) values ('DUPLA','Cliente da Loja','111.111.111-11',"
            "'LOJA')");
  cabecalho("os", "OR-00000001/a0", "3", "DUPLA", 50);
  const notamov::NotaMovimento n = orcamentoA5(s);
  const auto parte = [&]() -> QString {
    const orcamov::ContraparteOrcamento c =
        orcamov::ContraparteOrcamentoNovo(s.Rede(), QStringLiteral("DUPLA"), QStringLiteral("LOJA"));
    const auto nota = notamov::MontaNotaA5(n, {});
    if (!nota) return QStringLiteral("sem nota");
    return nota->CpfCnpj->Caption + u'|' + c.CpfCnpj + u'|' + (c.Prospecto ? u'P' : u'C');
  };
  EXPECT_EQ(parte(), "111.111.111-11|111.111.111-11|C");
  p.executa("insert into clipot (fantasia,nome,cpf,empresa) values ('DUPLA','Prospecto da Loja','222.222.222-22',"
            "'LOJA')");
  EXPECT_EQ(parte(), "222.222.222-22|222.222.222-22|P");
}

}  // namespace
