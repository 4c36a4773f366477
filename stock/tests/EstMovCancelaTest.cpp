// Cancelling movement documents against the test server, both ways, for a
// sale, a consigned sale and a service order; the refusals; all or nothing;
// and the oracle of the stock recount after conversions and cancellations.
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/EntradasDoDocumento.h"
#include "stock/EstContagem.h"
#include "stock/tests/EstMovConversaoTeste.h"
#include "tests/support/KvLinhasCopiadasTeste.h"
#include "tests/support/KvRateioTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class CancelaTest : public ConversaoTeste {
public:
  // A document as sold: A 2 (serial S1) and B 1 out of stock, its grid row,
  // entry, till row and an internal exit that names it.
  QString vendido(const QString& Tabela, const QString& Numero, const QString& Tipo) {
    const QString recno = documento(Tabela, Numero, Tipo, {"A:2:10", "B:1:10"}, "nf='55'");
    p.executa("update estoque set saldo=saldo-2 where codigo='A'");
    p.executa("update estoque set saldo=saldo-1 where codigo='B'");
    p.executa(QString("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','%1','A','S1')").arg(Numero));
    p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','A','S1')");
    p.executa(QString("insert into grademovimento (empresa,numero,codigo,tipo,qtde) values ('LOJA','%1','A','%2',2)")
                  .arg(Numero, Tipo));
    financeiro("recpag", Numero + "-F01", "JOSE", 2, 30, "nf='55'");
    p.executa(QString("insert into caixa (empresa,documento,valor) values ('LOJA','%1-01',30)").arg(Numero));
    // Another document whose number begins with this one's.
    p.executa(QString("insert into caixa (empresa,documento,valor) values ('LOJA','%1',9)").arg(Numero + "1-01"));
    documento("venda", "SI-00000077/24", "5", {"B:1:10"}, QString("placa='%1'").arg(Numero));
    p.executa("update estoque set saldo=saldo-1 where codigo='B'");
    return recno;
  }
  // Product A's balances in each company, the headers and the items (and the
  // columns Mais adds), to compare what a refused cancellation left.
  QString retratoDeA(const QString& Mais = QString()) {
    return valor("select concat_ws('#',(select group_concat(concat(empresa,' ',codigo,'=',saldo+0e0) order by "
                 "empresa,codigo) from estoque where codigo='A'),(select group_concat(concat(empresa,' ',numero,' ',"
                 "tipo) order by empresa,numero) from venda),(select group_concat(concat(empresa,' ',numero,' ',"
                 "qtde+0e0) order by empresa,numero) from vendadet)" +
                 Mais + ")");
  }
  // LOJA's document Numero of one A written with FILIAL's internal document
  // Interno (of one A too), on emptied movements: the recno of LOJA's.
  QString comInternoDaFilial(const QString& Numero, const QString& Tipo, const QString& Interno,
                             const QString& TipoInterno) {
    for (const char* t : {"venda", "vendadet", "recpag", "caixa", "serie", "seriecp", "serievn", "danfe"})
      p.executa(QString("delete from ") + t);
    p.executa("delete from estoque where empresa='FILIAL'");
    p.executa("update estoque set saldo=10");
    p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda,precocompra,"
              "reservado) values ('FILIAL','A','Produto A','UN',10,'Produto','S',10,4,0)");
    const QString recno = documento("venda", Numero, Tipo, {"A:1:10"}, QString("placa='%1'").arg(Interno));
    p.executa(QString("insert into venda (empresa,numero,tipo,cliente,total,data,placa,empresapar) values "
                      "('FILIAL','%1','%2','JOSE',10,'2024-03-10','%3','LOJA')")
                  .arg(Interno, TipoInterno, Numero));
    p.executa(QString("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) "
                      "values ('FILIAL','%1','A','Produto A',1,10,10,'%2','UN')")
                  .arg(Interno, TipoInterno));
    return recno;
  }
  PedidoCancelamento pedidoCancela(const QString& Tabela, const QString& Recno, const QString& Nome) {
    PedidoCancelamento c;
    const QStringList l =
        valor(QString("select concat_ws('|',numero,empresa,coalesce(nf,''),coalesce(destinatario,''),cliente,"
                      "coalesce(placa,''),tipo) from %1 where recno=%2")
                  .arg(Tabela, Recno))
            .split('|');
    c.Numero = l[0];
    c.Empresa = l[1];
    c.Nf = l[2];
    c.Destinatario = l[3];
    c.Cliente = l[4];
    c.Placa = l[5];
    c.TipoCodigo = l[6];
    c.TipoNome = Nome;
    c.Recno = Recno.toLongLong();
    c.DireitoCancelar = "vendacancelar";
    for (const QString& r :
         p.linhas(QString("select concat(recno,'|',documento) from recpag where documento like '%1%'").arg(c.Numero)))
      c.Financeiro << EntradaListada{r.section('|', 0, 0).toLongLong(), r.section('|', 1)};
    return c;
  }
};

TEST(CancelaRegras, PrefixosEDocumentos) {
  EXPECT_EQ(PrefixoMantido("Venda").Prefixo, "VN");
  EXPECT_EQ(PrefixoMantido("Adesão").Contador, "os");
  EXPECT_TRUE(PrefixoMantido("Venda Consignada").Vazio());
  EXPECT_EQ(DocumentoRenumerado("VN-00000002/24", "VN-00000001/24-F01"), "VN-00000002/24-F01");
  EXPECT_EQ(DocumentoRenumerado("VN-2", "ABCDEFG"), "VN-2ABCD");
}

// An entry renamed with its movement (cancellation kept under a new number,
// conversion, a note number written into the entries) keeps its whole suffix:
// the 100th instalment must not become the 10th, nor "-F010" (the row the
// terms grid appends after "-F09") the first.
TEST(CancelaRegras, RenumeradoMantemOSufixoInteiroDaParcela) {
  const struct {
    const char *Antigo, *Sufixo;
  } casos[] = {{"VN-00000001/24-F01", "-F01"}, {"VN-00000001/24-F100", "-F100"}, {"VN-00000001/24-F010", "-F010"},
               {"VN-00000001/24-F1234", "-F1234"}, {"PF-00000001/24-FR", "-FR"}, {"VN-00000001/24", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Antigo);
    EXPECT_EQ(SufixoDaEntrada(c.Antigo), c.Sufixo);
    if (*c.Sufixo) EXPECT_EQ(DocumentoRenumerado("VN-00000002/24", c.Antigo), QString("VN-00000002/24") + c.Sufixo);
  }
  EXPECT_NE(DocumentoRenumerado("VN-2", "VN-1-F100"), DocumentoRenumerado("VN-2", "VN-1-F10"));
  // Named after the old number, an entry keeps all that follows it (the
  // account centre's remainder "-F01D" is not the instalment "-F01"), while the
  // name fits the column's 20 characters; else its instalment suffix.
  const struct {
    const char *Antigo, *NumeroAntigo, *Esperado;
  } inteiros[] = {{"VN-00000001/24-F01D", "VN-00000001/24", "VN-00000002/24-F01D"},
                  {"VN-00000001/24-F0D01", "VN-00000001/24", "VN-00000002/24-F0D01"},
                  {"VN-00000001/24", "VN-00000001/24", "VN-00000002/24"},
                  {"VN-1-F01DA", "VN-1", "VN-00000002/24-F01DA"},
                  {"VN-1-F01DAB", "VN-1", "VN-00000002/24-F01"},
                  {"VN-11-F01D", "VN-1", "VN-00000002/24-F01"}};
  for (const auto& c : inteiros)
    EXPECT_EQ(DocumentoRenumerado("VN-00000002/24", c.Antigo, c.NumeroAntigo), c.Esperado) << c.Antigo;
}

// The company an internal document's observation names for the document it
// was written for or paired with: the till's text to the end of its line, a
// transfer's "[COMPANY number]" with that very number.
TEST(CancelaRegras, EmpresaDoDocumentoNaObservacao) {
  const struct {
    const char* Observacao;
    const char* Numero;
    const char* Empresa;
  } casos[] = {
      {"Lançamento automático saída interna de produto transferência entre empresas, referente a venda "
       "número:VN-1 Empresa:LOJA 2",
       "VN-1", "LOJA 2"},
      {"Lançamento automático entrada interna de produto transferência entre empresas, referente a venda "
       "número:VN-10 Empresa:LOJA\r\nconferido",
       "VN-10", "LOJA"},
      {"Lançamento automático entrada interna de produto transferência entre empresas, referente a venda "
       "número:VN-10 Empresa:LOJA",
       "VN-1", ""},
      {"Transferido de [FILIAL SI-7] em 10/03/2024", "SI-7", "FILIAL"},
      {"convertido de [PD-3]\r\nTransferido Para [LEITERIA EI-5] em 10/03/2024", "EI-5", "LEITERIA"},
      {"Transferido Para [FILIAL EI-55] em 10/03/2024", "EI-5", ""},
      {"Transferido Para [EI-5] em 10/03/2024", "EI-5", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(EmpresaDoDocumentoNaObservacao(QString::fromUtf8(c.Observacao), QString::fromLatin1(c.Numero)),
              QString::fromUtf8(c.Empresa))
        << c.Observacao;
}

// Kept: the recno holds the cancelled record, the new number the whole
// business; deleted: everything given back and the record left.
TEST_F(CancelaTest, CancelaManterEExcluir) {
  struct Caso {
    const char* Nome;
    const char* Tabela;
    const char* Codigo;
    const char* Numero;
    FormaCancelamento Forma;
  };
  const Caso casos[] = {{"Venda", "venda", "1", "VN-00000001/24", FormaCancelamento::Mantem},
                        {"Venda", "venda", "1", "VN-00000001/24", FormaCancelamento::Exclui},
                        {"Venda Consignada", "venda", "A", "VC-00000001/24", FormaCancelamento::Exclui},
                        {"Ordem de Serviço", "os", "0", "OS-00000001/24", FormaCancelamento::Mantem},
                        {"Ordem de Serviço", "os", "0", "OS-00000001/24", FormaCancelamento::Exclui}};
  for (const Caso& c : casos) {
    const bool mantem = c.Forma == FormaCancelamento::Mantem;
    SCOPED_TRACE(std::string(c.Nome) + (mantem ? " mantendo" : " excluindo"));
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "caixa", "serie", "seriecp", "serievn",
                          "grademovimento"})
      p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10");
    const QString recno = vendido(c.Tabela, c.Numero, c.Codigo);
    const bool os = QString(c.Tabela) == "os";
    // Its instalment apportioned in the accounts screen: deleted, it takes its
    // shares along; kept under K, it keeps them.
    kvtest::RateiaEntrada(p, QString(c.Numero) + "-F01", "RTA-00001/24");
    // The note given: its emission, kind and protocol with its number (a
    // service order's also its RPS).
    p.executa(QString("update %1 set emissao='2024-03-10 09:30:00',tiponota='P',protocolo='PROT-9'%2 where recno=%3")
                  .arg(c.Tabela, os ? ",rps='7'" : "", recno));
    CancelamentoMovimento cm(s, pedidoCancela(c.Tabela, recno, c.Nome));
    ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(cm.MantemOferecido(), QString(c.Nome) != "Venda Consignada");
    ASSERT_TRUE(cm.Executa(c.Forma)) << p.roteiro.textos().join('|').toStdString();
    const QString cv = cm.NumeroCancelado(), k = cm.NumeroMantido();
    EXPECT_TRUE(cv.startsWith("CV-"));
    EXPECT_EQ(valor(QString("select concat(tipo,'|',placa) from venda where numero='%1'").arg(cv)),
              QString("C|") + c.Numero);
    EXPECT_EQ(valor(QString("select group_concat(concat(codigo,qtde+0e0,tipo) order by codigo) from vendadet where "
                            "numero='%1'")
                        .arg(cv)),
              "A2C,B1C");
    if (!os) {
      EXPECT_EQ(valor(QString("select numero from venda where recno=%1").arg(recno)), cv);
    } else {
      EXPECT_EQ(valor(QString("select count(*) from os where numero='%1'").arg(c.Numero)), "0");
    }
    EXPECT_EQ(valor(QString("select count(*) from %1det where numero='%2'").arg(os ? "os" : "venda", c.Numero)), "0");
    if (mantem) {
      EXPECT_TRUE(k.startsWith(os ? "OS-" : "VN-"));
      const QString det = os ? "osdet" : "vendadet";
      // K goes on without the note it cancelled, which the cancelled record keeps.
      EXPECT_EQ(valor(QString("select concat(tipo,'|',coalesce(nf,'')) from %1 where numero='%2'").arg(c.Tabela, k)),
                QString(c.Codigo) + "|");
      EXPECT_EQ(valor(QString("select coalesce(nf,'') from venda where numero='%1'").arg(cv)), "55");
      // Nor its emission, its kind, its protocol nor (a service order's) its
      // RPS: the note K is given writes its own emission and protocol only
      // where no emission is set, its RPS only where none is.
      EXPECT_EQ(valor(QString("select concat('[',coalesce(emissao,''),'|',coalesce(tiponota,''),'|',"
                              "coalesce(protocolo,''),'|',%1,']') from %2 where numero='%3'")
                          .arg(os ? "coalesce(rps,'')" : "''", c.Tabela, k)),
                "[|||]");
      EXPECT_EQ(valor(QString("select concat(emissao,'|',tiponota,'|',protocolo) from venda where numero='%1'").arg(cv)),
                "2024-03-10 09:30:00|P|PROT-9");
      EXPECT_EQ(valor(QString("select group_concat(concat(codigo,qtde+0e0,tipo) order by codigo) from %1 where "
                              "numero='%2'")
                          .arg(det, k)),
                QString("A2%1,B1%1").arg(c.Codigo));
      EXPECT_EQ(valor("select numero from serievn"), k);
      EXPECT_EQ(valor("select numero from grademovimento"), k);
      EXPECT_EQ(valor("select concat(documento,'|',coalesce(nf,'')) from recpag where tipolancamento<>'DISTRIBUIDO'"),
                k + "-F01|");
      EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00001/24"), "2");
      // Its till row goes on with K, the neighbour's stays.
      EXPECT_EQ(valor("select group_concat(concat(documento,'=',valor+0e0) order by valor) from caixa"),
                c.Numero + QString("1-01=9,") + k + "-01=30");
      EXPECT_EQ(saldo("A"), "8");  // no stock moves
      EXPECT_EQ(saldo("B"), "8");
      // The internal exit naming the document names K (a sale's).
      if (!os) EXPECT_EQ(valor("select concat(placa,'|',empresapar) from venda where numero='SI-00000077/24'"), k + "|LOJA");
    } else {
      EXPECT_EQ(valor("select count(*) from recpag"), "0");
      EXPECT_EQ(valor("select group_concat(documento) from caixa"), c.Numero + QString("1-01"));
      EXPECT_EQ(valor("select count(*) from grademovimento"), "0");
      EXPECT_EQ(saldo("A"), "10");
      EXPECT_EQ(valor("select group_concat(codigobarra) from serie"), "S1");
      // The internal exit naming the document goes, its stock back (only a
      // sale's: a service order's has none of its own kind).
      EXPECT_EQ(valor("select count(*) from venda where numero='SI-00000077/24'"), os ? "1" : "0");
      EXPECT_EQ(saldo("B"), os ? "9" : "10");
    }
  }
}

// Kept under K, the account centre's entries of a part-paid instalment (the
// remainder "-F01D", its own remainder "-F01DD") and a tenth instalment
// ("-F010") each keep all that followed the number: cut to their instalment
// suffix they were renamed "K-F01", two or three entries of one name. A short
// old number's third remainder ("VN-1-F01DDD") does not fit whole under K: it
// takes a name of its own after its instalment, never the instalment's.
TEST_F(CancelaTest, MantidaLevaOSufixoInteiroDasEntradasDaCentral) {
  const struct {
    const char* Numero;
    std::vector<std::pair<const char*, const char*>> Sufixos;  // old, under K
  } casos[] = {{"VN-00000001/24", {{"-F01D", "-F01D"}, {"-F01DD", "-F01DD"}, {"-F010", "-F010"}}},
               {"VN-1", {{"-F01DDD", "-F01A"}, {"-F01D", "-F01D"}, {"-F01DD", "-F01DD"}}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    for (const char* t : {"venda", "vendadet", "recpag", "caixa", "serie", "seriecp", "serievn", "grademovimento"})
      p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10");
    const QString recno = vendido("venda", c.Numero, "1");
    for (const auto& sx : c.Sufixos) financeiro("recpag", QString(c.Numero) + sx.first, "JOSE", 2, 5);
    CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
    ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
    ASSERT_TRUE(cm.Executa(FormaCancelamento::Mantem)) << p.roteiro.textos().join('|').toStdString();
    const QString k = cm.NumeroMantido();
    QStringList esperados{k + "-F01"};
    for (const auto& sx : c.Sufixos) esperados << k + sx.second;
    EXPECT_EQ(valor("select group_concat(documento order by recno) from recpag"), esperados.join(','));
  }
}

// A sale or service order kept under K: a kit line's component names K's kit
// line and each grid row K's line (two lines of one product, 2 and 3 units),
// as they named the document's lines, and its delivery goes on with K, a
// sale's assembly naming K's kit line. An order's lines are copies: they named
// lines no longer there, so K's kit line removed or changed took none of its
// components and both grid rows fell to the first line; the delivery of
// either stayed under the old number, which no movement holds any more, and
// so did the raw materials a sale's kit line consumed, which its undoing under
// K then never gave back.
TEST_F(CancelaTest, MantidaLevaKitGradeEEntregaDeCadaLinha) {
  for (const bool ordem : {false, true}) {
    SCOPED_TRACE(ordem ? "ordem" : "venda");
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "caixa", "grademovimento", "etentrega",
                          "etmontagem"})
      p.executa(QString("delete from ") + t);
    const QString tabela = ordem ? "os" : "venda", numero = ordem ? "OS-00000001/24" : "VN-00000001/24";
    const QString recno = documento(tabela, numero, ordem ? "0" : "1", {}, "nf='55'");
    kvtest::PlantaKitEGrade(p, tabela + "det", numero, ordem ? "0" : "1");
    CancelamentoMovimento cm(s, pedidoCancela(tabela, recno, ordem ? "Ordem de Serviço" : "Venda"));
    ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
    ASSERT_TRUE(cm.Executa(FormaCancelamento::Mantem)) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(kvtest::KitEGradeDasLinhas(p, tabela + "det", cm.NumeroMantido()),
              ordem ? "PECA>KIT|2>2,3>3|1" : "PECA>KIT|2>2,3>3|1|KIT|KIT");
  }
}

// Cancelled by deleting it, the document is undone and leaves its number:
// what its note kept beside it (the documents it refers to, under its number
// and company; its pickup and delivery places, under its header's row) goes
// with it, as do those of the internal exit that goes with a sale; another
// company's references of that number stay.
TEST_F(CancelaTest, ExcluindoTiraReferenciasELocaisDaNota) {
  for (const auto& [nome, tabela, codigo, numero] :
       {std::tuple{"Venda", "venda", "1", "VN-00000001/24"}, std::tuple{"Ordem de Serviço", "os", "0", "OS-00000001/24"}}) {
    SCOPED_TRACE(nome);
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "caixa", "serie", "seriecp", "serievn",
                          "grademovimento", "nfeconhecimento", "enderecodanfe"})
      p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10");
    const QString recno = vendido(tabela, numero, codigo);
    p.executa(QString("update %1 set nf='' where recno=%2").arg(tabela, recno));
    p.executa(QString("insert into nfeconhecimento (numero,empresa,chvacesso) values ('%1','LOJA','K1'),"
                      "('%1','FILIAL','K2'),('SI-00000077/24','LOJA','K3')")
                  .arg(numero));
    p.executa(QString("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,retiradaentrada) "
                      "values (1,'cliente',%1,'%2',1),(1,'cliente',%1,'%2',2)")
                  .arg(recno, tabela));
    CancelamentoMovimento cm(s, pedidoCancela(tabela, recno, nome));
    ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
    ASSERT_TRUE(cm.Executa(FormaCancelamento::Exclui)) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(p.linhas("select concat(empresa,' ',numero) from nfeconhecimento order by recno"),
              QStringList{QString("FILIAL ") + numero} +
                  (QString(tabela) == "os" ? QStringList{"LOJA SI-00000077/24"} : QStringList{}));
    EXPECT_EQ(valor("select count(*) from enderecodanfe"), "0");
  }
}

// A customer return cancelled and kept: its serials go on under K with its
// items, and the stock names K as the document that brought them, where they
// stayed under the old number, on no item of K.
TEST_F(CancelaTest, DevolucaoMantidaLevaSeusSeriais) {
  const QString dv = documento("venda", "DV-00000001/24", "7", {"A:1:10"});
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-00000001/24','A','S1'),"
            "('LOJA','CP-1','A','S2')");
  p.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','DV-00000001/24','A','S1'),"
            "('LOJA','CP-1','A','S2')");
  CancelamentoMovimento cm(s, pedidoCancela("venda", dv, "Devolução do Cliente"));
  ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
  ASSERT_TRUE(cm.Executa(FormaCancelamento::Mantem)) << p.roteiro.textos().join('|').toStdString();
  const QString k = cm.NumeroMantido();
  ASSERT_TRUE(k.startsWith("DV-"));
  for (const char* t : {"seriecp", "serie"})
    EXPECT_EQ(p.linhas(QString("select concat(codigobarra,'=',numero) from %1 order by codigobarra").arg(t)),
              (QStringList{"S1=" + k, "S2=CP-1"}))
        << t;
}

// A customer return cancelled by deleting while it holds the serials it
// brought in is refused with nothing written, as its deletion is: the goods
// went back out while the serials stayed in stock under a number no document
// held, to be sold again. Kept, the same return goes on with them (above).
// Nor is a cancelled number used by the refusal: the counter stays where it
// was, where the number was drawn before the refusal and skipped.
TEST_F(CancelaTest, DevolucaoExcluidaComSeriaisRecusada) {
  const QString dv = documento("venda", "DV-00000002/24", "7", {"A:1:10"});
  p.executa("update estoque set saldo=saldo+1 where codigo='A'");
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-00000002/24','A','S1')");
  p.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','DV-00000002/24','A','S1')");
  const auto estado = [&] {
    return valor("select concat_ws('|',(select group_concat(concat(numero,':',tipo)) from venda where "
                 "recno=" + dv + "),(select saldo+0e0 from estoque where codigo='A' and empresa='LOJA'),"
                 "(select group_concat(numero) from serie where codigobarra='S1'),"
                 "(select group_concat(numero) from seriecp where codigobarra='S1'),"
                 "(select group_concat(vendacancelada) from contador))");
  };
  const QString antes = estado();
  CancelamentoMovimento cm(s, pedidoCancela("venda", dv, "Devolução do Cliente"));
  ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
  EXPECT_FALSE(cm.Executa(FormaCancelamento::Exclui));
  EXPECT_TRUE(p.roteiro.textos().join('|').contains(
      "ana será necessário apagar os seriais associados a DV-00000002/24 antes de cancelar o movimento !!!"))
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(estado(), antes);
}

// A sale or service order cancelled by deleting while its delivery is
// scheduled is refused with nothing written, as its deletion is: its goods went
// back to stock while the driver still had them to deliver, under a number no
// movement held. Kept, the delivery goes on with it; its delivery deleted, the
// undoing goes.
TEST_F(CancelaTest, ExcluidoComEntregaEsperaAEntrega) {
  for (const auto& [nome, tabela, codigo, numero] :
       {std::tuple{"Venda", "venda", "1", "VN-00000001/24"}, std::tuple{"Ordem de Serviço", "os", "0", "OS-00000001/24"}}) {
    SCOPED_TRACE(nome);
    for (const char* t : {"venda", "vendadet", "os", "osdet", "etentrega"}) p.executa(QString("delete from ") + t);
    const QString recno = documento(tabela, numero, codigo, {"A:1:10"});
    p.executa(QString("insert into etentrega (empresa,numero) values ('LOJA','%1')").arg(numero));
    const auto estado = [&] {
      return valor(QString("select concat_ws('|',(select group_concat(numero) from %1 where recno=%2),(select "
                           "count(*) from %1det),(select group_concat(vendacancelada) from contador))")
                       .arg(tabela, recno));
    };
    const QString antes = estado();
    {
      CancelamentoMovimento cm(s, pedidoCancela(tabela, recno, nome));
      ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
      p.roteiro.limpa();
      EXPECT_FALSE(cm.Executa(FormaCancelamento::Exclui));
      EXPECT_TRUE(p.roteiro.textos().join('|').contains(
          QString("ana, não é possível cancelar o movimento [%1] pois existe entrega associada, será necessário "
                  "excluir a entrega primeiro !!!").arg(numero)))
          << p.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(estado(), antes);
    }
    p.executa("delete from etentrega");
    CancelamentoMovimento cm(s, pedidoCancela(tabela, recno, nome));
    ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
    EXPECT_TRUE(cm.Executa(FormaCancelamento::Exclui)) << p.roteiro.textos().join('|').toStdString();
  }
}

// A pre-order kept after its single sale names that sale in its nf: no note,
// so cancelled and kept, the pre-order under its new number still names it
// and a second single sale of it is refused, where it went on with a blank nf
// and sold its goods again. A note number of a pre-order goes as before.
TEST_F(CancelaTest, PrePedidoMantidoGuardaSuaVendaUnica) {
  const auto manter = [](OpcoesConversao& o) { o.ManterPrePedido = true; };
  const QString pp = documento("venda", "PP-00000001/24", "D", {"A:2:10"});
  const ResultadoConversao unica = converte(pedido("venda", pp, "Pré-Pedido"), "Pré-Pedido -> Venda Única", manter);
  ASSERT_TRUE(unica.Feita);
  ASSERT_EQ(valor("select nf from venda where recno=" + pp), unica.Numero);
  CancelamentoMovimento cm(s, pedidoCancela("venda", pp, "Pré-Pedido"));
  ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
  // Nor does the window offer to cancel it as a note.
  EXPECT_EQ(cm.Legenda(), " Cancelar Movimento Número [PP-00000001/24]");
  ASSERT_TRUE(cm.Executa(FormaCancelamento::Mantem)) << p.roteiro.textos().join('|').toStdString();
  const QString k = cm.NumeroMantido();
  ASSERT_TRUE(k.startsWith("PP-"));
  EXPECT_EQ(valor("select concat(tipo,'|',coalesce(nf,'')) from venda where numero='" + k + "'"), "D|" + unica.Numero);
  const QString recnoK = valor("select recno from venda where numero='" + k + "'");
  p.roteiro.limpa();
  EXPECT_FALSE(converte(pedido("venda", recnoK, "Pré-Pedido"), "Pré-Pedido -> Venda Única", manter).Feita);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana este Pré-Pedido ja foi convertido !!!"});
  EXPECT_EQ(valor("select count(*) from venda where tipo='1'"), "1");
  EXPECT_EQ(saldo("A"), "8");

  const QString noteado = documento("venda", "PP-00000002/24", "D", {"B:1:10"}, "nf='000123'");
  CancelamentoMovimento nota(s, pedidoCancela("venda", noteado, "Pré-Pedido"));
  ASSERT_TRUE(nota.Checa());
  EXPECT_EQ(nota.Legenda(), " Cancelar a Nota Fiscal Número [000123]");
  ASSERT_TRUE(nota.Executa(FormaCancelamento::Mantem)) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select concat(tipo,'|',coalesce(nf,'')) from venda where numero='" + nota.NumeroMantido() + "'"),
            "D|");
}

// Each company numbers its own documents: cancelling LOJA's sale by deleting
// takes the internal exits of LOJA that name it, with their own items, and
// leaves FILIAL's exit that names FILIAL's sale of the same number, and LOJA's
// unrelated document of that exit's number.
TEST_F(CancelaTest, ExcluindoSoTiraOsDocumentosDaPropriaEmpresa) {
  p.executa("update estoque set saldo=10");
  const QString recno = vendido("venda", "VN-00000001/24", "1");
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda,precocompra,"
            "reservado) values ('FILIAL','B','Produto B','UN',10,'Produto','S',10,4,0)");
  // FILIAL's exit naming its own VN-00000001/24, numbered as LOJA's unrelated
  // SI-00000005/24.
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
            "('FILIAL','SI-00000005/24','5','JOSE',10,'2024-03-10','VN-00000001/24')");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('FILIAL','SI-00000005/24','B','Produto B',1,10,10,'5','UN')");
  p.executa("update estoque set saldo=saldo-1 where codigo='B' and empresa='FILIAL'");
  documento("venda", "SI-00000005/24", "5", {"A:3:10"}, "placa='OUTRO'");
  p.executa("update estoque set saldo=saldo-3 where codigo='A' and empresa='LOJA'");
  CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
  ASSERT_TRUE(cm.Checa());
  ASSERT_TRUE(cm.Executa(FormaCancelamento::Exclui)) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select group_concat(concat(empresa,' ',numero) order by empresa,numero) from venda where "
                  "substring(numero,1,2)='SI'"),
            "FILIAL SI-00000005/24,LOJA SI-00000005/24");
  EXPECT_EQ(valor("select group_concat(concat(empresa,' ',codigo,qtde+0e0) order by empresa) from vendadet where "
                  "numero='SI-00000005/24'"),
            "FILIAL B1,LOJA A3");
  EXPECT_EQ(valor("select group_concat(concat(empresa,' ',codigo,'=',saldo+0e0) order by empresa,codigo) from estoque "
                  "where tipoproduto<>'Serviço'"),
            "FILIAL B=9,LOJA A=7,LOJA B=10");
}

// LOJA's sale took B from FILIAL's stock at the till: its internal entry in
// LOJA and its exit in FILIAL go with the cancellation, FILIAL's stock back;
// FILIAL's sale of the same number, which took LOJA's stock, keeps its own.
// Rows written with the sale's company and rows written before it had a
// column (the company read from the observation) alike.
TEST_F(CancelaTest, ExcluindoTiraOsInternosDaVendaEmQualquerEmpresa) {
  for (const bool comEmpresaPar : {true, false}) {
    SCOPED_TRACE(comEmpresaPar ? "com a empresa do par" : "gravados antes");
    for (const char* t : {"venda", "vendadet", "recpag", "caixa", "serie", "seriecp", "serievn", "grademovimento"})
      p.executa(QString("delete from ") + t);
    p.executa("delete from estoque where empresa='FILIAL'");
    p.executa("update estoque set saldo=10");
    const QString recno = vendido("venda", "VN-00000001/24", "1");
    p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda,precocompra,"
              "reservado) values ('FILIAL','B','Produto B','UN',10,'Produto','S',10,4,0)");
    internosDaVendaNoCaixa("LOJA", "VN-00000001/24", "FILIAL", "EI-00000010/24", "SI-00000010/24", "B", 1,
                           comEmpresaPar);
    internosDaVendaNoCaixa("FILIAL", "VN-00000001/24", "LOJA", "EI-00000020/24", "SI-00000020/24", "B", 2,
                           comEmpresaPar);
    CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
    ASSERT_TRUE(cm.Checa());
    ASSERT_TRUE(cm.Executa(FormaCancelamento::Exclui)) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor("select group_concat(concat(v.empresa,' ',v.numero,':',(select count(*) from vendadet d where "
                    "d.empresa=v.empresa and d.numero=v.numero)) order by v.empresa,v.numero) from venda v where "
                    "substring(v.numero,1,2) in ('SI','EI')"),
              "FILIAL EI-00000020/24:1,LOJA SI-00000020/24:1");
    // LOJA: 10 - 2 (FILIAL's sale) - the sale's 1 and SI-77's 1, both back;
    // FILIAL: 10 + 2 (its sale's entry), the exit for LOJA's sale back.
    EXPECT_EQ(valor("select group_concat(concat(empresa,' ',codigo,'=',saldo+0e0) order by empresa,codigo) from "
                    "estoque where tipoproduto<>'Serviço'"),
              "FILIAL B=12,LOJA A=10,LOJA B=8");
  }
}

// LOJA's exit of 3 A to FILIAL cancelled by deleting it takes its paired
// entry along, and with it the 3 out of FILIAL, which has sold all but 2 since
// (at its till "12"): where the balance may not go negative the cancellation
// is refused with nothing changed, where FILIAL was left at -1.
TEST_F(CancelaTest, ExcluindoATransferenciaVendidaNaOutraEmpresaNaoFicaNegativo) {
  p.executa("update estoque set saldo=10");
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda,precocompra,"
            "reservado) values ('FILIAL','A','Produto A','UN',10,'Produto','S',10,4,0)");
  const QString recno = documento("venda", "SI-00000009/24", "5", {"A:3:10"}, "placa='EI-00000009/24'");
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data,placa,empresapar) values "
            "('FILIAL','EI-00000009/24','4','JOSE',30,'2024-03-10','SI-00000009/24','LOJA')");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('FILIAL','EI-00000009/24','A','Produto A',3,10,30,'4','UN')");
  p.executa("update estoque set saldo=7 where codigo='A' and empresa='LOJA'");
  DuasEstacoes e(p.amb);
  e.B.executa("update estoque set saldo=2 where codigo='A' and empresa='FILIAL'");
  const QString antes = retratoDeA();
  PedidoCancelamento pedido = pedidoCancela("venda", recno, "Saída Interna");
  pedido.DireitoCancelar = "InternaSaiCancelar";
  CancelamentoMovimento cm(s, pedido);
  ASSERT_TRUE(cm.Checa());
  EXPECT_FALSE(cm.Executa(FormaCancelamento::Exclui));
  EXPECT_EQ(p.roteiro.textos().value(p.roteiro.textos().size() - 1),
            "ana, o movimento não foi cancelado, nada foi alterado: saldo insuficiente do produto [A Produto A]: "
            "Disponível [ 2 ] Solicitado [ 3 ]");
  EXPECT_EQ(retratoDeA(), antes);
}

// A sale or an internal exit cancelled by deleting takes its internal documents
// along: one whose items still hold serials (the transfer's entry in FILIAL
// with the exit's serial on hand there, the till's exit of FILIAL's stock with
// its serial taken out) refuses the cancellation naming it, nothing changed,
// where it went and left the serial under a number no document held.
TEST_F(CancelaTest, ExcluindoComInternoQueTemSeriaisRecusado) {
  struct Caso {
    const char* Nome;
    const char* Numero;  // the document cancelled, LOJA's
    const char* Tipo;
    const char* Interno;  // FILIAL's document that goes with it
    const char* TipoInterno;
    const char* TabelaSerial;
  } casos[] = {
      {"Saída Interna", "SI-00000009/24", "5", "EI-00000009/24", "4", "seriecp"},
      {"Venda", "VN-00000003/24", "1", "SI-00000031/24", "5", "serievn"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    const QString recno = comInternoDaFilial(c.Numero, c.Tipo, c.Interno, c.TipoInterno);
    p.executa(QString("insert into %1 (empresa,numero,codigo,codigobarra) values ('FILIAL','%2','A','S9')")
                  .arg(c.TabelaSerial, c.Interno));
    const QString seriais = ",(select group_concat(numero) from seriecp),(select group_concat(numero) from serievn)";
    const QString antes = retratoDeA(seriais);
    PedidoCancelamento pedido = pedidoCancela("venda", recno, c.Nome);
    if (QString(c.Tipo) == "5") pedido.DireitoCancelar = "InternaSaiCancelar";
    CancelamentoMovimento cm(s, pedido);
    ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
    EXPECT_FALSE(cm.Executa(FormaCancelamento::Exclui));
    EXPECT_TRUE(p.roteiro.textos().join('|').contains(QString("ana será necessário apagar os seriais associados a ") +
                                                       c.Interno + " antes de cancelar o movimento !!!"))
        << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(retratoDeA(seriais), antes);
  }
}

// FILIAL's internal document that goes with LOJA's cancelled document holds an
// NF-e of its own (its number on it, the note in FILIAL's register): the
// cancellation is refused naming it, nothing changed, where the document the
// authority holds was deleted with LOJA's.
TEST_F(CancelaTest, ExcluindoComInternoQueTemNotaRecusado) {
  const struct {
    const char *Nome, *Numero, *Tipo, *Interno, *TipoInterno;
  } casos[] = {
      {"Saída Interna", "SI-00000009/24", "5", "EI-00000009/24", "4"},
      {"Venda", "VN-00000003/24", "1", "SI-00000031/24", "5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    const QString recno = comInternoDaFilial(c.Numero, c.Tipo, c.Interno, c.TipoInterno);
    p.executa(QString("update venda set nf='000077',modelo='55' where empresa='FILIAL' and numero='%1'").arg(c.Interno));
    p.executa(QString("insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('FILIAL','%1','NFE',"
                      "'00000077')")
                  .arg(c.Interno));
    const QString antes = retratoDeA();
    PedidoCancelamento pedido = pedidoCancela("venda", recno, c.Nome);
    if (QString(c.Tipo) == "5") pedido.DireitoCancelar = "InternaSaiCancelar";
    CancelamentoMovimento cm(s, pedido);
    ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
    p.roteiro.limpa();
    EXPECT_FALSE(cm.Executa(FormaCancelamento::Exclui));
    EXPECT_TRUE(p.roteiro.textos().join('|').contains(
        QString("ana não é possível cancelar este movimento pois existe Nota Fiscal Eletrônica associada ao "
                "movimento vinculado [") +
        c.Interno + "], será necessário fazer o cancelamento da nota !!!"))
        << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(retratoDeA(), antes);
  }
}

// The return a sale's exchange wrote holds an NF-e of its own, issued before
// the cancellation or by "12" while it runs: cancelling the sale by deleting,
// which takes the return with it, is refused naming the return, nothing
// changed, where the return the authority holds went with the sale.
TEST_F(CancelaTest, ExcluindoComDevolucaoDaTrocaQueTemNotaRecusado) {
  const QStringList nota{
      "update venda set nf='000078',modelo='55' where numero='DV-00000032/24'",
      "insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','DV-00000032/24','NFE','00000078')"};
  DuasEstacoes e(p.amb);
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "emitida durante" : "emitida antes");
    for (const char* t : {"venda", "vendadet", "recpag", "caixa", "danfe"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10");
    const QString recno = documento("venda", "VN-00000044/24", "1", {"A:2:10"});
    PlantaTrocaDaVenda(p, "LOJA", "VN-00000044/24", "DV-00000032/24", "A", 1);
    const QString antes = retratoDeA(",(select count(*) from caixa)");
    CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
    ASSERT_TRUE(cm.Checa()) << p.roteiro.textos().join('|').toStdString();
    p.roteiro.limpa();
    bool cancelou = true;
    EXPECT_TRUE(e.B.antesOuSegurando(nota, durante, "for update", [&] { cancelou = cm.Executa(FormaCancelamento::Exclui); }));
    EXPECT_FALSE(cancelou);
    EXPECT_TRUE(p.roteiro.textos().join('|').contains(
        "ana não é possível cancelar este movimento pois existe Nota Fiscal Eletrônica associada ao movimento "
        "vinculado [DV-00000032/24], será necessário fazer o cancelamento da nota !!!"))
        << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(retratoDeA(",(select count(*) from caixa)"), antes);
  }
}

// While the serial window at "12" holds the lines of FILIAL's entry paired with
// LOJA's exit, LOJA's cancellation waits for them before it draws the cancelled
// number: "12" meanwhile numbers a document of LOJA (the counter every till's
// sale shares) and commits, with no deadlock; the cancellation is then refused
// for the serial launched there, nothing changed.
TEST_F(CancelaTest, ExcluindoEsperaOsSeriaisDoInternoSemSegurarOContador) {
  p.executa("update estoque set saldo=10");
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda,precocompra,"
            "reservado) values ('FILIAL','A','Produto A','UN',10,'Produto','S',10,4,0)");
  const QString recno = documento("venda", "SI-00000009/24", "5", {"A:1:10"}, "placa='EI-00000009/24'");
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data,placa,empresapar) values "
            "('FILIAL','EI-00000009/24','4','JOSE',10,'2024-03-10','SI-00000009/24','LOJA')");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('FILIAL','EI-00000009/24','A','Produto A',1,10,10,'4','UN')");
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('FILIAL','EI-00000009/24','A','S9')");
  const QString antes = retratoDeA(",(select group_concat(numero) from seriecp)");
  PedidoCancelamento pedido = pedidoCancela("venda", recno, "Saída Interna");
  pedido.DireitoCancelar = "InternaSaiCancelar";
  CancelamentoMovimento cm(s, pedido);
  ASSERT_TRUE(cm.Checa());
  DuasEstacoes e(p.amb);
  bool cancelou = true;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select recno from vendadet where empresa='FILIAL' and numero='EI-00000009/24' for update"},
      "from vendadet where numero", [&] { cancelou = cm.Executa(FormaCancelamento::Exclui); },
      {"update empresa set recno=recno where descricao='LOJA'", "update contador set recno=recno"}));
  EXPECT_FALSE(cancelou);
  EXPECT_TRUE(p.roteiro.textos().join('|').contains(
      "ana será necessário apagar os seriais associados a EI-00000009/24 antes de cancelar o movimento !!!"))
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(retratoDeA(",(select group_concat(numero) from seriecp)"), antes);
}

// Undone by deleting, a customer return takes its goods back out, and so does
// a sale the return of its exchange: A, sold at the till "12" since, down to
// 2. Where the balance may not go negative the cancellation is refused with
// nothing changed (A was left at -1); what the document's own exit lines give
// back to the same product counts first, so a sale of 2 A exchanging 1 A goes.
TEST_F(CancelaTest, ExcluindoEntradaJaVendidaNaoFicaNegativo) {
  struct Caso {
    const char* Nome;
    const char* Numero;
    const char* Tipo;
    const char* Itens;
    double Troca;  // units of A given back in the sale's exchange
    const char* Recusa;
    const char* SaldoA;
  };
  const Caso casos[] = {
      {"Devolução do Cliente", "DV-00000040/24", "7", "A:3:10", 0, "Disponível [ 2 ] Solicitado [ 3 ]", "2"},
      {"Venda", "VN-00000041/24", "1", "B:1:10", 3, "Disponível [ 2 ] Solicitado [ 3 ]", "2"},
      {"Venda", "VN-00000042/24", "1", "A:2:10", 5, "Disponível [ 2 ] Solicitado [ 3 ]", "2"},
      {"Venda", "VN-00000043/24", "1", "A:2:10", 1, nullptr, "3"},
  };
  DuasEstacoes e(p.amb);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Numero);
    for (const char* t : {"venda", "vendadet", "recpag", "caixa"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10");
    const QString recno = documento("venda", c.Numero, c.Tipo, {c.Itens});
    if (c.Troca > 0) PlantaTrocaDaVenda(p, "LOJA", c.Numero, "DV-00000031/24", "A", c.Troca);
    e.B.executa("update estoque set saldo=2 where codigo='A' and empresa='LOJA'");
    const auto retrato = [this] {
      return valor("select concat_ws('#',(select group_concat(concat(codigo,'=',saldo+0e0) order by codigo) from "
                   "estoque where empresa='LOJA'),(select group_concat(concat(numero,' ',tipo) order by numero) from "
                   "venda),(select count(*) from vendadet),(select count(*) from caixa))");
    };
    const QString antes = retrato();
    PedidoCancelamento pedido = pedidoCancela("venda", recno, c.Nome);
    CancelamentoMovimento cm(s, pedido);
    ASSERT_TRUE(cm.Checa());
    if (c.Recusa) {
      EXPECT_FALSE(cm.Executa(FormaCancelamento::Exclui));
      EXPECT_EQ(p.roteiro.textos().value(p.roteiro.textos().size() - 1),
                QString("ana, o movimento não foi cancelado, nada foi alterado: saldo insuficiente do produto "
                        "[A Produto A]: ") +
                    c.Recusa);
      EXPECT_EQ(retrato(), antes);
    } else {
      ASSERT_TRUE(cm.Executa(FormaCancelamento::Exclui)) << p.roteiro.textos().join('|').toStdString();
    }
    EXPECT_EQ(valor("select saldo+0e0 from estoque where empresa='LOJA' and codigo='A'"), c.SaldoA);
  }
}

// Deleting a sale whose exchange gave back what it sold, in other lines (0,3
// sold; 0,1 and 0,2 given back): the product gets back what leaves it and is
// not checked, even on a balance below zero (it had been refused "Disponível
// [ -1 ] Solicitado [ 2,77555756156289E-17 ]"). Half a unit more given back is
// still checked.
TEST_F(CancelaTest, ExcluindoTrocaQueDevolveOVendidoNaoConfereSaldo) {
  const struct {
    const char* Numero;
    double Segunda;  // the exchange's second line of A
    bool Recusa;
    const char* SaldoA;
  } casos[] = {{"VN-00000045/24", 0.2, false, "-1"}, {"VN-00000046/24", 0.7, true, "-1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    for (const char* t : {"venda", "vendadet", "recpag", "caixa"}) p.executa(QString("delete from ") + t);
    const QString recno = documento("venda", c.Numero, "1", {"A:0.3:10"});
    PlantaTrocaDaVenda(p, "LOJA", c.Numero, "DV-00000031/24", "A", 0.1);
    p.executa(QString("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) "
                      "values ('LOJA','DV-00000031/24','A','Produto A',%1,10,%1*10,'7','UN')")
                  .arg(c.Segunda));
    p.executa("update estoque set saldo=-1 where codigo='A' and empresa='LOJA'");
    CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
    ASSERT_TRUE(cm.Checa());
    EXPECT_EQ(cm.Executa(FormaCancelamento::Exclui), !c.Recusa) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor("select saldo+0e0 from estoque where empresa='LOJA' and codigo='A'"), c.SaldoA);
  }
}

// A sale of an exchange: cancelled by deleting, the return of the goods given
// back goes with its stock and its till row, another company's till row of
// that number stays; kept, the sale under its new number keeps its return.
TEST_F(CancelaTest, TrocaDaVendaSaiComACaixaSoAoExcluir) {
  for (const FormaCancelamento forma : {FormaCancelamento::Exclui, FormaCancelamento::Mantem}) {
    const bool exclui = forma == FormaCancelamento::Exclui;
    SCOPED_TRACE(exclui ? "excluindo" : "mantendo");
    for (const char* t : {"venda", "vendadet", "recpag", "caixa", "serie", "seriecp", "serievn", "grademovimento"})
      p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10");
    const QString recno = vendido("venda", "VN-00000001/24", "1");
    PlantaTrocaDaVenda(p, "LOJA", "VN-00000001/24", "DV-00000031/24", "A", 1);
    p.executa("insert into caixa (empresa,documento,valor) values ('FILIAL','DV-00000031/24',10)");
    CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
    ASSERT_TRUE(cm.Checa());
    ASSERT_TRUE(cm.Executa(forma)) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor("select count(*) from venda where empresa='LOJA' and numero='DV-00000031/24' and tipo='7'"),
              exclui ? "0" : "1");
    EXPECT_EQ(valor("select group_concat(empresa order by empresa) from caixa where documento='DV-00000031/24'"),
              exclui ? "FILIAL" : "FILIAL,LOJA");
    // A: 10 - 2 sold + 1 given back; deleted, the sale's 2 back and the return's 1 out.
    EXPECT_EQ(valor("select saldo+0e0 from estoque where empresa='LOJA' and codigo='A'"), exclui ? "10" : "9");
    if (!exclui)
      EXPECT_EQ(valor("select placa from venda where empresa='LOJA' and tipo='1'"), "DV-00000031/24");
  }
}

// A sale paid with its customer's loyalty bonus, and a service order paid so at
// the till. Cancelled by deleting, the bonus it spent goes back to the customer;
// kept, the bonus rows name the movement under its new number, whose later
// undoing gives them back. The other sale's use stays.
TEST_F(CancelaTest, BonusDaVendaVoltaAoClienteOuSegueAMantida) {
  struct Caso {
    const char* Tabela;
    const char* Numero;
    const char* Tipo;
    const char* Nome;
  } casos[] = {{"venda", "VN-00000001/24", "1", "Venda"}, {"os", "OS-00000001/24", "0", "Ordem de Serviço"}};
  for (const Caso& c : casos)
    for (const FormaCancelamento forma : {FormaCancelamento::Exclui, FormaCancelamento::Mantem}) {
      const bool exclui = forma == FormaCancelamento::Exclui;
      SCOPED_TRACE(QString("%1 %2").arg(c.Tabela, exclui ? "excluindo" : "mantendo").toStdString());
      for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "caixa"}) p.executa(QString("delete from ") + t);
      const QString recno = vendido(c.Tabela, c.Numero, c.Tipo);
      PlantaBonusDaVenda(p, "LOJA", c.Numero, c.Tabela);
      CancelamentoMovimento cm(s, pedidoCancela(c.Tabela, recno, c.Nome));
      ASSERT_TRUE(cm.Checa());
      ASSERT_TRUE(cm.Executa(forma)) << p.roteiro.textos().join('|').toStdString();
      const QString k = valor(QString("select numero from %1 where empresa='LOJA' and tipo='%2'").arg(c.Tabela, c.Tipo));
      EXPECT_EQ(BonusDoCliente(p), exclui ? (QStringList{"0 -", "0 -", "3 VN-99999999"})
                                          : (QStringList{"6 " + k, "5 " + k, "3 VN-99999999"}));
    }
}

TEST_F(CancelaTest, Recusas) {
  documento("venda", "CD-00000005/24", "B", {});
  p.executa("insert into danfe (empresa,numero,danfe,autorizacao) values ('LOJA','VN-00000009/24','3524','abc')");
  struct Caso {
    const char* Nome;
    const char* Numero;
    const char* Cupom;
    const char* Nf;
    const char* Destinatario;
    QStringList Mensagens;
    bool Mantem;
  };
  const Caso casos[] = {
      {"Venda", "VN-00000001/24", "123", "", "",
       {"ana não é possível cancelar esta venda pois existe número de cupom Fiscal Associado, o cancelamento de uma "
        "venda que foi emitido cupom fiscal só pode ser feito pelo cancelamento do cupom !!!"},
       true},
      {"Venda", "", "", "", "", {"ana, número inexistente não pode ser cancelado !!!"}, true},
      {"Venda Consignada", "VC-00000001/24", "", "", "",
       {"ana não existe nota Fiscal emitida para ser cancelado !!!"}, false},
      {"Venda Consignada", "VC-00000001/24", "", "7", "[CD-00000005/24]",
       {"ana, não é possível excluir esta Venda pois existe uma devolução de consignação [[CD-00000005/24]] verifique "
        "!!!"},
       false},
      {"Venda", "VN-00000009/24", "", "7", "",
       {"ana, existe uma nota fiscal eletrônica associado ao movimento, somente pode ser cancelado na função de "
        "emissão de NFE !"},
       true},
      {"Locação", "LO-00000001/24", "", "7", "", {}, false},
      {"Compra", "CP-00000001/24", "", "", "", {}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.Nome) + " " + c.Numero);
    p.roteiro.limpa();
    liberacoes.clear();
    PedidoCancelamento pc;
    pc.TipoNome = c.Nome;
    pc.Numero = c.Numero;
    pc.Empresa = "LOJA";
    pc.Cupom = c.Cupom;
    pc.Nf = c.Nf;
    pc.Destinatario = c.Destinatario;
    CancelamentoMovimento cm(s, pc);
    EXPECT_EQ(cm.Checa(), c.Mensagens.isEmpty());
    EXPECT_EQ(p.roteiro.textos(), c.Mensagens);
    EXPECT_EQ(cm.MantemOferecido(), c.Mantem);
    EXPECT_EQ(cm.ExcluiMarcado(), !c.Mantem);
  }
}

// A sale whose first NFC-e the authority rejected (its row kept with no key) and
// whose second it authorised is refused as one with an electronic note: the
// rejected row was read as the sale's note and the sale cancelled here, its
// authorised note left standing at the authority.
TEST_F(CancelaTest, NotaAutorizadaDepoisDeUmaRejeitadaRecusaOCancelamento) {
  p.executa("insert into danfe (recno,empresa,numero,notafiscal,autorizacao,tiponfcnfe) values "
            "(1,'LOJA','VN-00000009/24','00000007','Rejeitada','NFC'),"
            "(2,'LOJA','VN-00000009/24','00000007','Autorizado','NFC')");
  p.executa("update danfe set danfe='35240000000000000000650010000000071000000070' where recno=2");
  PedidoCancelamento pc;
  pc.TipoNome = "Venda";
  pc.Numero = "VN-00000009/24";
  pc.Empresa = "LOJA";
  pc.Nf = "7";
  CancelamentoMovimento cm(s, pc);
  EXPECT_FALSE(cm.Checa());
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, existe uma nota fiscal eletrônica associado ao movimento, somente "
                                            "pode ser cancelado na função de emissão de NFE !"});
}

// A failure at each statement of a cancellation leaves every table as it was.
TEST_F(CancelaTest, TudoOuNada) {
  for (const FormaCancelamento forma : {FormaCancelamento::Mantem, FormaCancelamento::Exclui}) {
    SCOPED_TRACE(forma == FormaCancelamento::Mantem ? "mantendo" : "excluindo");
    const auto monta = [&] {
      for (const char* t : {"venda", "vendadet", "recpag", "caixa", "serie", "seriecp", "serievn", "grademovimento"})
        p.executa(QString("delete from ") + t);
      p.executa("update estoque set saldo=10");
      return vendido("venda", "VN-00000001/24", "1");
    };
    QString recno = monta();
    const QString antes = retrato();
    QStringList comandos;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      if (!Sql.startsWith("select", Qt::CaseInsensitive)) comandos << Sql.left(60);
      return 0;
    });
    {
      CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
      ASSERT_TRUE(cm.Checa());
      ASSERT_TRUE(cm.Executa(forma));
    }
    kv::teste::defineFalhaLancamento({});
    ASSERT_NE(retrato(), antes);
    ASSERT_GE(comandos.size(), 5);
    for (int i = 0; i < comandos.size(); ++i) {
      SCOPED_TRACE(comandos[i].toStdString());
      recno = monta();
      ASSERT_EQ(retrato(), antes);
      int visto = 0;
      kv::teste::defineFalhaLancamento([&](const QString& Sql) {
        if (Sql.startsWith("select", Qt::CaseInsensitive)) return 0;
        return visto++ == i ? 1064 : 0;
      });
      CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
      ASSERT_TRUE(cm.Checa());
      EXPECT_FALSE(cm.Executa(forma));
      kv::teste::defineFalhaLancamento({});
      EXPECT_EQ(retrato(), antes);
    }
  }
}

// Two documents of two workstations cancelled keeping them: each new number
// holds its own items and each cancelled record its own copies.
// 12 posts an entry of the sale, or issues its note, after a0's window read
// it: a0's cancellation takes 12's entry with the others (deleted, or under
// the kept number), and a note issued meanwhile refuses it, nothing changed.
TEST_F(CancelaTest, FinanceiroENotaDeOutraEstacaoDepoisDaLeitura) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    FormaCancelamento forma;
    const char* outra;  // %1: the sale's number
    bool cancela;
  } casos[] = {
      {"excluindo", FormaCancelamento::Exclui,
       "insert into recpag (empresa,documento,cliente,tipo,valorprevisto) values ('LOJA','%1-F02','JOSE',2,20)", true},
      {"mantendo", FormaCancelamento::Mantem,
       "insert into recpag (empresa,documento,cliente,tipo,valorprevisto) values ('LOJA','%1-F02','JOSE',2,20)", true},
      {"nota emitida", FormaCancelamento::Exclui, "update venda set nf='000777' where numero='%1'", false},
      // A payable of the same person under a number like the sale's is no entry
      // of the sale: it stays.
      {"conta a pagar do mesmo nome", FormaCancelamento::Exclui,
       "insert into recpag (empresa,documento,cliente,tipo,valorprevisto) values ('LOJA','%1-F09','JOSE',1,20)", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "caixa", "serie", "seriecp", "serievn",
                          "grademovimento"})
      p.executa(QString("delete from ") + t);
    const QString numero = "VN-00000001/24";
    const QString recno = vendido("venda", numero, "1");
    CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
    ASSERT_TRUE(cm.Checa());
    e.B.executa(QString::fromLatin1(c.outra).arg(numero));
    p.roteiro.limpa();
    EXPECT_EQ(cm.Executa(c.forma), c.cancela) << p.roteiro.textos().join('|').toStdString();
    if (!c.cancela) {
      EXPECT_TRUE(p.roteiro.textos().join('|').contains("a nota fiscal do movimento " + numero +
                                                       " foi emitida ou mudou em outra estação depois que a tela o "
                                                       "leu (agora [000777]), cancele-o de novo"))
          << p.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(valor("select numero from venda where recno=" + recno), numero);
      EXPECT_EQ(valor("select count(*) from recpag where documento like '" + numero + "%'"), "1");
    } else if (c.forma == FormaCancelamento::Exclui) {
      EXPECT_EQ(p.linhas("select documento from recpag where documento like '" + numero + "%'"),
                QByteArray(c.nome) == "excluindo" ? QStringList() : QStringList{numero + "-F09"});
    } else {
      EXPECT_EQ(p.linhas("select documento from recpag order by documento"),
                (QStringList{cm.NumeroMantido() + "-F01", cm.NumeroMantido() + "-F02"}));
    }
  }
}

// The sale numbered 7 before a0's window read it; 12 issues its NF-e under
// that number before a0 confirms: a0's cancellation, either way, is refused
// with nothing changed, where it cancelled the sale the authority holds a
// note for (the number itself unchanged, only the note's key stored).
TEST_F(CancelaTest, NotaEletronicaEmitidaEmOutraEstacaoDepoisDaLeitura) {
  kvtest::DuasEstacoes e(p.amb);
  for (const FormaCancelamento forma : {FormaCancelamento::Exclui, FormaCancelamento::Mantem}) {
    SCOPED_TRACE(forma == FormaCancelamento::Mantem ? "mantendo" : "excluindo");
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "caixa", "serie", "seriecp", "serievn",
                          "grademovimento", "danfe"})
      p.executa(QString("delete from ") + t);
    const QString numero = "VN-00000001/24";
    const QString recno = vendido("venda", numero, "1");
    p.executa("update venda set nf='7' where recno=" + recno);
    CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda"));
    ASSERT_TRUE(cm.Checa());
    e.B.executa("insert into danfe (empresa,numero,notafiscal,autorizacao,tiponfcnfe,danfe) values "
                "('LOJA','VN-00000001/24','00000007','Autorizado','NFE','35240000000000000000550010000000071000000070')");
    const QString antes = retrato();
    p.roteiro.limpa();
    EXPECT_FALSE(cm.Executa(forma));
    EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, existe uma nota fiscal eletrônica associado ao movimento, somente "
                                              "pode ser cancelado na função de emissão de NFE !"});
    EXPECT_EQ(retrato(), antes);
  }
}

// 12 converts the document into one that keeps it (a sale into a simple
// remittance, a pre-order into a sale keeping the pre-order) after a0's window
// listed its entry: the conversion passed the entry to the new document, and
// a0's cancellation, either way, is refused with nothing changed, where it
// deleted the new document's receivable or renamed it under the kept number.
TEST_F(CancelaTest, EntradaPassadaAOutroDocumentoPorConversaoDepoisDaLeitura) {
  const struct {
    const char* Nome;
    const char* Codigo;
    const char* Numero;
    const char* Conversao;
    bool ManterPrePedido;
  } docs[] = {{"Venda", "1", "VN-00000001/24", "Venda -> Simples Remessa", false},
              {"Pré-Pedido", "D", "PP-00000001/24", "Pré-Pedido -> Venda", true}};
  for (const auto& d : docs)
    for (const FormaCancelamento forma : {FormaCancelamento::Exclui, FormaCancelamento::Mantem}) {
      SCOPED_TRACE(std::string(d.Conversao) + (forma == FormaCancelamento::Mantem ? " mantendo" : " excluindo"));
      for (const char* t : {"venda", "vendadet", "recpag", "caixa", "serie", "seriecp", "serievn", "grademovimento"})
        p.executa(QString("delete from ") + t);
      p.executa("update estoque set saldo=10");
      const QString recno = documento("venda", d.Numero, d.Codigo, {"A:2:10"});
      financeiro("recpag", QString(d.Numero) + "-F01", "JOSE", 2, 20);
      CancelamentoMovimento cm(s, pedidoCancela("venda", recno, QString::fromUtf8(d.Nome)));
      ASSERT_TRUE(cm.Checa());
      const ResultadoConversao r = converte(pedido("venda", recno, QString::fromUtf8(d.Nome)), d.Conversao,
                                            [&](OpcoesConversao& o) { o.ManterPrePedido = d.ManterPrePedido; });
      ASSERT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
      ASSERT_EQ(valor("select documento from recpag"), r.Numero + "-F01");
      const QString antes = retrato();
      p.roteiro.limpa();
      EXPECT_FALSE(cm.Executa(forma));
      EXPECT_TRUE(p.roteiro.textos().join('|').contains(QString("a conta [%1-F01] do movimento %1 passou ao documento "
                                                                "[%2-F01] em outra estação depois que a tela o leu, "
                                                                "cancele-o de novo")
                                                            .arg(d.Numero, r.Numero)))
          << p.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(retrato(), antes);
    }
}

// A consigned sale whose window read no return: 12 registers a consignment
// return of it, committed before a0 cancels or while a0's posting waits for
// it. a0's cancellation is refused as when the window reads the return, and
// nothing changes.
TEST_F(CancelaTest, DevolucaoDaConsignadaEmOutraEstacaoDepoisDaLeitura) {
  kvtest::DuasEstacoes e(p.amb);
  const QString numero = "VC-00000001/24";
  const QStringList devolucao{
      "insert into venda (empresa,numero,tipo,cliente,placa) values ('LOJA','CD-00000002/12','B','JOSE','" + numero +
          "')",
      "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
      "('LOJA','CD-00000002/12','A','Produto A',1,10,10,'B','UN')"};
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    for (const char* t : {"venda", "vendadet", "recpag", "caixa", "serie", "seriecp", "serievn", "grademovimento"})
      p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=10");
    const QString recno = vendido("venda", numero, "A");
    CancelamentoMovimento cm(s, pedidoCancela("venda", recno, "Venda Consignada"));
    ASSERT_TRUE(cm.Checa());
    p.roteiro.limpa();
    bool cancelou = true;
    if (durante)
      e.B.seguraAteOutraEsperar(devolucao, "lock in share mode",
                                [&] { cancelou = cm.Executa(FormaCancelamento::Exclui); });
    else {
      for (const QString& sql : devolucao) e.B.executa(sql);
      cancelou = cm.Executa(FormaCancelamento::Exclui);
    }
    EXPECT_FALSE(cancelou);
    EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, não é possível excluir esta Venda pois existe uma devolução de "
                                              "consignação [[CD-00000002/12]] verifique !!!"});
    EXPECT_EQ(valor("select concat_ws('|',numero,tipo) from venda where recno=" + recno), numero + "|A");
    EXPECT_EQ(valor("select count(*) from recpag"), "1");
    EXPECT_EQ(saldo("A"), "8");
  }
}

TEST_F(CancelaTest, DuasEstacoesMantemSeparados) {
  const QString r1 = documento("venda", "VN-00000001/a1", "1", {"A:1:10"});
  const QString r2 = documento("venda", "VN-00000002/a2", "1", {"B:2:10", "S:1:30"});
  SessaoMovimento s2 = s;
  s2.Base.Maquina = "a2";
  CancelamentoMovimento c1(s, pedidoCancela("venda", r1, "Venda"));
  CancelamentoMovimento c2(s2, pedidoCancela("venda", r2, "Venda"));
  ASSERT_TRUE(c1.Checa() && c2.Checa());
  ASSERT_TRUE(c2.Executa(FormaCancelamento::Mantem));
  ASSERT_TRUE(c1.Executa(FormaCancelamento::Mantem));
  const auto itens = [&](const QString& n) {
    return valor(QString("select group_concat(concat(codigo,tipo) order by codigo) from vendadet where numero='%1'").arg(n));
  };
  EXPECT_EQ(itens(c1.NumeroMantido()), "A1");
  EXPECT_EQ(itens(c1.NumeroCancelado()), "AC");
  EXPECT_EQ(itens(c2.NumeroMantido()), "B1,S1");
  EXPECT_EQ(itens(c2.NumeroCancelado()), "BC,SC");
}

// The oracles: after conversions and cancellations a full recount changes no
// balance, the reserved quantities recounted change nothing, and each new
// document's total is its items' by the conversion's formula.
TEST_F(CancelaTest, RecontagemNadaMuda) {
  s.Config.EstoqueNegativo = true;
  // The balances as a purchase brought them, so that the recount starts equal.
  p.executa("update estoque set saldo=0");
  produto("C", 0);
  documento("venda", "CP-00000001/24", "2", {"A:50:4", "B:50:4", "C:50:4"});
  p.executa("update estoque set saldo=50 where tipoproduto<>'Serviço'");
  const auto converteDoc = [&](const QString& Tabela, const QString& Numero, const QString& Codigo,
                               const QString& Nome, const QString& Conversao, const QStringList& Itens) {
    const QString recno = documento(Tabela, Numero, Codigo, Itens);
    const ResultadoConversao r = converte(pedido(Tabela, recno, Nome), Conversao);
    EXPECT_TRUE(r.Feita) << Conversao.toStdString();
    return r.Numero;
  };
  converteDoc("os", "OR-00000001/24", "3", "Orçamento", "Orçamento -> Venda", {"A:3:10", "S:1:30:vlipi=2"});
  converteDoc("os", "OR-00000002/24", "3", "Orçamento", "Orçamento -> Reserva", {"B:4:10"});
  converteDoc("os", "OR-00000003/24", "3", "Orçamento", "Orçamento -> Ordem de Serviço", {"C:2:10", "A:1:5"});
  converteDoc("venda", "PF-00000001/24", "9", "Pedido para Fornecedor", "Pedido Fornecedor -> Compra",
              {"A:6:4:qtd_cancelado=4", "C:2:4"});
  const QString rs = converteDoc("os", "OR-00000004/24", "3", "Orçamento", "Orçamento -> Reserva", {"C:1:10"});
  const QString rsRecno = valor(QString("select recno from venda where numero='%1'").arg(rs));
  EXPECT_TRUE(converte(pedido("venda", rsRecno, "Reserva"), "Reserva -> Venda").Feita);
  // The first sale cancelled keeping it, the service order deleted.
  const QString vn = valor("select recno from venda where tipo='1' order by recno limit 1");
  CancelamentoMovimento c1(s, pedidoCancela("venda", vn, "Venda"));
  ASSERT_TRUE(c1.Checa() && c1.Executa(FormaCancelamento::Mantem));
  const QString os = valor("select recno from os where tipo='0'");
  CancelamentoMovimento c2(s, pedidoCancela("os", os, "Ordem de Serviço"));
  ASSERT_TRUE(c2.Checa() && c2.Executa(FormaCancelamento::Exclui));
  const QString depois = valor("select group_concat(concat(codigo,'=',saldo+0e0,'/',reservado+0e0) order by codigo) "
                               "from estoque");
  EXPECT_EQ(depois, "A=51/0,B=46/4,C=49/0,S=0/0");
  // The recount counts a unit registered under its own name twice: the
  // items' unit stays unregistered here, as in the recount's own tests.
  p.executa("delete from unidade");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(contagem.ExecutaCompleta(false, false));
  RecalculaReservado();
  EXPECT_EQ(valor("select group_concat(concat(codigo,'=',saldo+0e0,'/',reservado+0e0) order by codigo) from estoque"),
            depois);
  // The totals by the formula, recomputed from the items of each new document.
  EXPECT_EQ(valor("select count(*) from venda v where v.tipo in ('1','H','2') and v.numero<>'CP-00000001/24' and "
                  "v.total<>(select coalesce(sum(d.total+coalesce(d.valorfrete,0)+coalesce(d.vlipi,0)+"
                  "coalesce(d.icmssubstituicao,0)*(d.total+coalesce(d.valorfrete,0)+coalesce(d.mva,0)*d.total)/100),0) "
                  "from vendadet d where d.numero=v.numero and d.empresa=v.empresa and d.tipo<>'R')+"
                  "coalesce(v.acrescimototal,0)-coalesce(v.descontototal,0)+coalesce(v.importacao,0)"),
            "0");
}

}  // namespace
}  // namespace kvtest
