// The cancellation of an issued NFC-e on the test server and the local test
// authority: the sale kept for a new note (new number of its kind, receivables
// moved, a cancelled copy that remembers the old number) or reversed (stock back,
// receivables and cash entries gone); the event inside the stored nfeProc; the
// refusals before anything is sent; a denied note cancelled without an event; a
// failure of the movement posting leaves the movement whole and the note
// cancelled, and the next try finishes the movement without a second event.
// The voiding of a range of numbers and the refusals of its panel.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <chrono>
#include <thread>

#include "db/EstruturaTabelas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/NFCeCancelamento.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeInutilizacao.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "fiscal/tests/DanfeOutroTipoTeste.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/InternosDaVendaTeste.h"
#include "tests/support/KvLinhasCopiadasTeste.h"
#include "tests/support/KvCanceladoOcupadoTeste.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvFusoTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvRateioTeste.h"
#include "tests/support/KvVizinhoTeste.h"

using namespace kvtest::nfce;
using nfcetela::FluxoNFCe;
using nfcetela::PedidoCancelamento;
using nfcetela::ResultadoCancelamento;

namespace {

const QString kMotivo = QStringLiteral("Cliente desistiu da compra");

class CancelamentoNFCe : public NFCe {
protected:
  QString emitida(int n) {
    const QString numero = venda(n, QStringLiteral("DINHEIRO"));
    GerarNFCe(QStringLiteral("LOJA"), numero, false);
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
    p.roteiro.limpa();
    return numero;
  }
  ResultadoCancelamento cancela(const QString& numero, bool manter, const QString& motivo = kMotivo) {
    PedidoCancelamento c;
    c.Empresa = QStringLiteral("LOJA");
    c.Numero = numero;
    c.Motivo = motivo;
    c.Manter = manter;
    c.Apagar = !manter;
    FluxoNFCe f;
    return nfcetela::CancelarNotaFiscalNFCe(f, c);
  }
  // The cancellation of the register row Recno chosen in a list (empty: the
  // row of the movement's note), the movement not kept.
  ResultadoCancelamento cancelaLinha(const QString& numero, const QString& recno) {
    PedidoCancelamento c;
    c.Empresa = QStringLiteral("LOJA");
    c.Numero = numero;
    c.Recno = recno;
    c.Motivo = kMotivo;
    c.Apagar = true;
    FluxoNFCe f;
    return nfcetela::CancelarNotaFiscalNFCe(f, c);
  }
  // A service order paid at the till with its NFC-e authorised: a sale's
  // emitted note and entries moved onto the order OS-<n>/a0 (or onto the
  // movement Numero, also kept in os: a DAV).
  QString ordemEmitida(int n, const QString& numero = {}) {
    const QString venda = emitida(n);
    const QString os = numero.isEmpty() ? QStringLiteral("OS-%1/a0").arg(n, 8, 10, QLatin1Char('0')) : numero;
    p.executa("insert into os (empresa,numero,cliente,tipo,natureza,total,nf,data) select empresa,'" + os +
              "',cliente,'0',natureza,total,nf,data from venda where numero='" + venda + "'");
    p.executa("insert into osdet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,tipo) select "
              "empresa,'" + os + "',codigo,descricao,unidade,qtde,precovenda,total,'0' from vendadet where numero='" +
              venda + "'");
    for (const char* t : {"venda", "vendadet"})
      p.executa(QStringLiteral("delete from %1 where numero='%2'").arg(QLatin1String(t), venda));
    p.executa("update danfe set numero='" + os + "' where numero='" + venda + "'");
    p.executa("update recpag set documento='" + os + "-F01' where documento='" + venda + "-F01'");
    return os;
  }
  int eventos() const {
    int n = 0;
    for (const auto& r : aut->requisicoes()) n += r.servico == QLatin1String("NFeRecepcaoEvento4");
    return n;
  }
};

// The receivables moved to the kept sale's new number keep their whole
// instalment suffix: "-F100" is not cut to "-F10", nor "-F010" to a second "-F01".
TEST_F(CancelamentoNFCe, VendaMantidaLevaOSufixoInteiroDasParcelas) {
  const QString numero = emitida(302);
  // With the account centre's remainder of a part-paid instalment ("-F01D").
  for (const char* s : {"-F010", "-F100", "-F01D"})
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto) select "
                             "empresa,'%1%2',cliente,formapagamento,valorprevisto from recpag where documento='%1-F01'")
                  .arg(numero, QLatin1String(s)));
  ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  const QString novo =
      p.valor(QStringLiteral("select numero from venda where numero like 'VN-%' and numero<>'%1'").arg(numero));
  ASSERT_FALSE(novo.isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(documento order by recno) from recpag")),
            QStringList({novo + "-F01", novo + "-F010", novo + "-F100", novo + "-F01D"}).join(u','));
}

TEST_F(CancelamentoNFCe, VendaMantidaGanhaNovoNumeroERecebiveisEACopiaCanceladaGuardaONumeroAntigo) {
  const QString numero = emitida(301);
  ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(eventos(), 1);
  EXPECT_EQ(p.roteiro.textos().last(), "Cancelamento de nota fiscal realizada com sucesso !!!");

  // The cancelled copy: "CV" number, type "C", the old number in placa.
  const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1'").arg(numero));
  EXPECT_TRUE(cv.startsWith(QLatin1String("CV-"))) << cv.toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select tipo from venda where numero='%1'").arg(cv)), "C");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from vendadet where numero='%1' and tipo='C'").arg(cv)), "2");
  // The kept sale: a new "VN" number, no note, its receivable moved.
  const QString novo =
      p.valor(QStringLiteral("select numero from venda where numero like 'VN-%' and numero<>'%1'").arg(numero));
  ASSERT_FALSE(novo.isEmpty());
  EXPECT_EQ(
      p.valor(
          QStringLiteral("select concat(nf,'|',tiponota,'|',emissao is null) from venda where numero='%1'").arg(novo)),
      "||1");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from vendadet where numero='%1' and tipo='1'").arg(novo)), "2");
  EXPECT_EQ(p.valor(QStringLiteral("select concat(documento,'|',nf) from recpag where documento like 'VN-%'")),
            novo + QStringLiteral("-F01|"));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where numero='%1'").arg(numero)), "0");

  // The register row follows the cancelled movement and holds the event inside nfeProc.
  EXPECT_EQ(p.valor(QStringLiteral("select concat(numero,'|',autorizacao) from danfe")),
            cv + QStringLiteral("|Cancelada"));
  const QString xml = p.valor("select xmlx_cancelado from danfe");
  const int evento = xml.indexOf(QLatin1String("<procEventoNFe"));
  EXPECT_GT(evento, xml.indexOf(QLatin1String("</protNFe>")));
  EXPECT_TRUE(xml.endsWith(QLatin1String("</procEventoNFe></nfeProc>"))) << xml.right(200).toStdString();
  EXPECT_TRUE(xml.contains(QLatin1String("<cStat>135</cStat>")));
}

// A kept sale's lines keep their own kinds under the new number: a line the
// cashier removed from the sale (R) and one given back in an exchange (X) took
// the header's kind and came back as sold, billed by the sale's next note and
// given back to stock by its later reversal.
// A movement paid only at the till (the money kept in its till rows, with no
// receivable) kept for a new note: its till rows go on with it under the new
// number, as its receivables do, and the note issued again for the kept sale
// states that payment, where the rows stayed under the old number, a number no
// movement holds any more, and the new note found nothing paid.
TEST_F(CancelamentoNFCe, MovimentoMantidoLevaOsLancamentosDoCaixa) {
  int n = 360;
  for (const bool ordem : {false, true}) {
    SCOPED_TRACE(ordem ? "ordem de serviço" : "venda");
    const QString numero = ordem ? ordemEmitida(++n) : emitida(++n);
    if (ordem) p.executa("update caixa set documento='" + numero + "-F01' where documento like 'VN-%'");
    p.executa("delete from recpag where documento like '" + numero + "%'");
    const QString total = p.valor("select concat(valor) from caixa where documento='" + numero + "-F01'");
    ASSERT_FALSE(total.isEmpty());
    ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    const QString novo =
        ordem ? p.valor("select numero from os where numero<>'" + numero + "'")
              : p.valor("select numero from venda where numero like 'VN-%' and tipo<>'C' and numero<>'" + numero + "'");
    ASSERT_FALSE(novo.isEmpty());
    EXPECT_EQ(p.valor("select group_concat(documento) from caixa where documento like '" + numero + "%'"), "");
    EXPECT_EQ(p.valor("select concat(valor) from caixa where documento='" + novo + "-F01'"), total);
    if (ordem) continue;
    p.roteiro.limpa();
    GerarNFCe(QStringLiteral("LOJA"), novo, false);
    const QString xml = p.valor("select xmlx from danfe where numero='" + novo + "'");
    const QString pag = xml.section(QStringLiteral("<pag>"), 1).section(QStringLiteral("</pag>"), 0, 0);
    EXPECT_TRUE(pag.contains(QLatin1String("<tPag>01</tPag>"))) << p.roteiro.textos().join(u'\n').toStdString()
                                                                 << pag.toStdString();
    EXPECT_EQ(pag.section(QStringLiteral("<vPag>"), 1).section(QStringLiteral("</vPag>"), 0, 0).toDouble(), total.toDouble());
  }
}

TEST_F(CancelamentoNFCe, VendaMantidaGuardaOTipoDeCadaItem) {
  const QString numero = emitida(309);
  p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,tipo,"
                           "data) values ('LOJA','%1','0003','Detergente neutro 500ml','UN',1,7.5,7.5,'R',curdate()),"
                           "('LOJA','%1','0003','Detergente neutro 500ml','UN',1,7.5,7.5,'X',curdate())")
                .arg(numero));
  ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  const QString novo =
      p.valor(QStringLiteral("select numero from venda where numero like 'VN-%' and numero<>'%1'").arg(numero));
  ASSERT_FALSE(novo.isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(concat(codigo,':',tipo) order by recno) from vendadet where "
                                   "numero='%1'")
                        .arg(novo)),
            QStringLiteral("0001:1,0002:1,0003:R,0003:X"));
}

// A service order kept for a new NFC-e takes its grid rows and sold serials
// under its new number, as a kept sale does: they went to the cancelled record
// and stayed under the deleted order's number, on no item of the kept order.
TEST_F(CancelamentoNFCe, OrdemMantidaLevaGradeESeriais) {
  const QString os = ordemEmitida(305);
  p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','" + os + "','0001','S1')");
  p.executa("insert into grademovimento (empresa,numero,codigo,tipo,qtde) values ('LOJA','" + os + "','0001','0',1)");
  ASSERT_EQ(cancela(os, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  const QString novo = p.valor("select numero from os where numero like 'OS-%' and numero<>'" + os + "'");
  ASSERT_FALSE(novo.isEmpty());
  EXPECT_EQ(p.valor("select concat((select group_concat(numero) from serievn),'|',(select group_concat(numero) from "
                    "grademovimento))"),
            novo + "|" + novo);
}

// A sale or service order kept for a new NFC-e takes copies of its lines: its
// kit's component names the kept copy of its kit line and each grid row the
// kept copy of its own line (two lines of one product), where they named the
// lines the cancelled record keeps, and the kept kit line removed or changed
// took none of its components, both grid rows falling to the first line. Its
// delivery goes on with it (a sale's assembly naming the kept kit line), where
// it stayed under the old number, which no movement holds any more; so do the
// raw materials the kit line consumed, which undoing the kept line never gave
// back.
TEST_F(CancelamentoNFCe, MantidaLevaKitGradeEEntregaDeCadaLinha) {
  for (const bool ordem : {false, true}) {
    SCOPED_TRACE(ordem ? "ordem" : "venda");
    const QString numero = ordem ? ordemEmitida(343) : emitida(344);
    const QString det = ordem ? "osdet" : "vendadet";
    kvtest::PlantaKitEGrade(p, det, numero, ordem ? "0" : "1");
    ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    const QString novo = p.valor(QStringLiteral("select max(numero) from %1 where numero like '%2%' and numero<>'%3'")
                                     .arg(ordem ? "os" : "venda", numero.left(3), numero));
    ASSERT_FALSE(novo.isEmpty());
    EXPECT_EQ(kvtest::KitEGradeDasLinhas(p, det, novo), ordem ? "PECA>KIT|2>2,3>3|1" : "PECA>KIT|2>2,3>3|1|KIT|KIT");
  }
}

// A customer return whose note (model 55 from this screen) is cancelled,
// holding the serial S1 it brought in (S2, of a purchase, in stock beside it):
// kept, its serials go on with its items under the kept number and the stock
// names that number; undone, S1 leaves the stock with its goods and its record
// goes to the cancelled number, where both stayed under the old number, on no
// document, S1 in stock without its goods.
TEST_F(CancelamentoNFCe, DevolucaoCanceladaLevaSeusSeriais) {
  int n = 311;
  for (const bool manter : {true, false}) {
    SCOPED_TRACE(manter);
    for (const char* t : {"serie", "seriecp"}) p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    const QString numero = emitida(++n);
    for (const char* t : {"venda", "vendadet"})
      p.executa(QStringLiteral("update %1 set tipo='7' where numero='%2'").arg(QLatin1String(t), numero));
    for (const char* t : {"seriecp", "serie"})
      p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('LOJA','%2','0001','S1'),"
                               "('LOJA','CP-1','0001','S2')")
                    .arg(QLatin1String(t), numero));
    ASSERT_EQ(cancela(numero, manter), ResultadoCancelamento::Cancelado)
        << p.roteiro.textos().join(u'\n').toStdString();
    const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
    ASSERT_TRUE(cv.startsWith(QLatin1String("CV-"))) << cv.toStdString();
    const QString novo = p.valor(QStringLiteral("select numero from venda where tipo='7' and numero<>'%1'").arg(numero));
    const auto seriais = [&](const char* t) {
      return p.linhas(QStringLiteral("select concat(codigobarra,'=',numero) from %1 where codigo='0001' order by "
                                     "codigobarra")
                          .arg(QLatin1String(t)));
    };
    if (manter) {
      ASSERT_FALSE(novo.isEmpty());
      EXPECT_EQ(seriais("seriecp"), (QStringList{"S1=" + novo, "S2=CP-1"}));
      EXPECT_EQ(seriais("serie"), (QStringList{"S1=" + novo, "S2=CP-1"}));
    } else {
      EXPECT_EQ(seriais("seriecp"), (QStringList{"S1=" + cv, "S2=CP-1"}));
      EXPECT_EQ(seriais("serie"), (QStringList{"S2=CP-1"}));
    }
  }
}

// A cancellation the authority registers out of time (155) is a cancellation:
// the event goes into the row and the sale is reversed, where the cashier was
// told it could not be cancelled and the note stayed authorised here.
TEST_F(CancelamentoNFCe, CanceladaForaDoPrazoAcertaOMovimento) {
  const QString numero = emitida(311);
  aut->programaEvento(155, QStringLiteral("Cancelamento homologado fora de prazo"));
  ASSERT_EQ(cancela(numero, false), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Cancelada");
  EXPECT_TRUE(p.valor("select xmlx_cancelado from danfe").contains(QLatin1String("<cStat>155</cStat>")));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where numero='%1'").arg(numero)), "0");
}

// A cancellation the authority already registered (573: the answer to an
// earlier request never came back) leaves the note cancelled there: the row
// says so and the movement is settled as chosen, where every new request was
// refused and the sale stayed sold with a note the authority holds cancelled.
TEST_F(CancelamentoNFCe, CancelamentoJaRegistradoNaSefazConcluiOMovimento) {
  for (const bool manter : {false, true}) {
    SCOPED_TRACE(manter ? "mantida" : "revertida");
    const QString numero = emitida(manter ? 321 : 322);
    const QString nf = p.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(numero));
    // The event registered, its answer read in part: the request again is a duplicate.
    aut->defineRespostaBrutaDoServico(QStringLiteral("NFeRecepcaoEvento4"), kvtest::AutoridadeTeste::respostaCortada());
    EXPECT_EQ(cancela(numero, manter), ResultadoCancelamento::Rejeitado);
    aut->defineRespostaBrutaDoServico(QStringLiteral("NFeRecepcaoEvento4"), QByteArray());
    p.roteiro.limpa();
    ASSERT_EQ(cancela(numero, manter), ResultadoCancelamento::Cancelado)
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(p.roteiro.textos().contains(QStringLiteral("ana, a nota fiscal [") + nf +
                                            QStringLiteral("] já está cancelada na Sefaz: o cancelamento do "
                                                           "movimento [") +
                                            numero + QStringLiteral("] será concluído.")))
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("select concat(left(numero,3),autorizacao) from danfe where notafiscal='%1'")
                          .arg(nf)),
              "CV-Cancelada");
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where numero='%1'").arg(numero)), "0");
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where placa='%1' and tipo='C'").arg(numero)), "1");
  }
}

// The event registered but its answer read in part: the retry is refused as a
// duplicate (573), and the row was made "Cancelada" with no cancellation XML,
// which nothing fetched afterwards. Now the event comes from the query by key
// into xmlx_cancelado; when the query brings none, nothing is written and the
// user is told, and cancelling again once it answers finishes the work.
TEST_F(CancelamentoNFCe, RespostaPerdidaBuscaOEventoPelaChave) {
  const QString numero = emitida(323);
  const QString nf = p.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(numero));
  const QString estado = QStringLiteral("select concat(left(numero,3),autorizacao,'|',coalesce(xmlx_cancelado,'')) "
                                        "from danfe where notafiscal='%1'")
                             .arg(nf);
  const QByteArray cortada = kvtest::AutoridadeTeste::respostaCortada();
  aut->defineRespostaBrutaDoServico(QStringLiteral("NFeRecepcaoEvento4"), cortada);
  EXPECT_EQ(cancela(numero, true), ResultadoCancelamento::Rejeitado) << p.roteiro.textos().join(u'\n').toStdString();
  aut->defineRespostaBrutaDoServico(QStringLiteral("NFeRecepcaoEvento4"), QByteArray());
  const QString autorizada = p.valor(estado);
  ASSERT_TRUE(autorizada.startsWith(QLatin1String("VN-Autorizado|"))) << autorizada.toStdString();

  // The authority holds the event; its query by key answers in part too.
  aut->defineRespostaBrutaDoServico(QStringLiteral("NFeConsultaProtocolo4"), cortada);
  p.roteiro.limpa();
  EXPECT_EQ(cancela(numero, true), ResultadoCancelamento::Rejeitado) << p.roteiro.textos().join(u'\n').toStdString();
  aut->defineRespostaBrutaDoServico(QStringLiteral("NFeConsultaProtocolo4"), QByteArray());
  const QString aviso = QStringLiteral("ana, a nota fiscal [%1] está cancelada na Sefaz, mas o XML do cancelamento "
                                       "não pôde ser obtido: ")
                            .arg(nf);
  const QStringList textos = p.roteiro.textos();
  EXPECT_TRUE(std::any_of(textos.cbegin(), textos.cend(),
                          [&](const QString& t) {
                            return t.startsWith(aviso) &&
                                   t.endsWith(QStringLiteral(". Nada foi alterado: cancele a nota novamente para "
                                                            "buscá-lo e concluir o movimento."));
                          }))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor(estado), autorizada);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where numero='%1' and tipo<>'C'").arg(numero)), "1");

  p.roteiro.limpa();
  ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  const QString cancelada = p.valor(estado);
  EXPECT_TRUE(cancelada.startsWith(QLatin1String("CV-Cancelada|"))) << cancelada.toStdString();
  const QString xml = cancelada.section(u'|', 1);
  EXPECT_TRUE(xml.contains(QLatin1String("<procEventoNFe")) && xml.contains(QLatin1String("<tpEvento>110111</tpEvento>")) &&
              xml.contains(QLatin1String("<cStat>135</cStat>")) && xml.endsWith(QLatin1String("</procEventoNFe></nfeProc>")))
      << xml.toStdString();
}

// NF-e and NFC-e number apart: an NF-e of the company recorded under the same
// movement number is left as it was by the NFC-e's recording and by its
// cancellation, whether the sale is kept or reversed.
TEST_F(CancelamentoNFCe, NFeDoMesmoNumeroFicaComoEstavaNaEmissaoENoCancelamento) {
  for (const bool manter : {true, false}) {
    SCOPED_TRACE(manter ? "mantida" : "revertida");
    const int n = manter ? 311 : 312;
    const QString numero = QStringLiteral("VN-%1/a0").arg(n, 8, 10, QChar(u'0'));
    const QString nfe = kvtest::PlantaDanfeDeOutroTipo(p, QStringLiteral("LOJA"), numero, QStringLiteral("NFE"));
    const QString antes = p.valor(nfe);
    const QString emitida = venda(n, QStringLiteral("DINHEIRO"));
    GerarNFCe(QStringLiteral("LOJA"), emitida, false);
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero=%1 and tiponfcnfe='NFC'")
                          .arg(EntreAspas(numero))),
              "Autorizado");
    EXPECT_EQ(p.valor(nfe), antes);
    p.roteiro.limpa();
    ASSERT_EQ(cancela(numero, manter), ResultadoCancelamento::Cancelado)
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.valor(nfe), antes);
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero=%1").arg(EntreAspas(numero))), "1");
  }
}

// The cancellation event is dated in the issuer's local time, three minutes before the
// server's clock, whatever zone this computer runs in.
TEST_F(CancelamentoNFCe, EventoDatadoNoFusoDoEmitente) {
  const QString numero = emitida(305);
  const qint64 instante = QDateTime::currentSecsSinceEpoch();
  kvtest::FixaRelogioNoInstante(instante);
  kvtest::GuardaFusoDoProcesso fuso("UTC");
  ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  const QString xml = p.valor("select xmlx_cancelado from danfe");
  const QDateTime esperado = QDateTime::fromSecsSinceEpoch(instante - 180, QTimeZone("America/Sao_Paulo"));
  EXPECT_EQ(xml.section(QStringLiteral("<dhEvento>"), 1).section(QStringLiteral("</dhEvento>"), 0, 0),
            esperado.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("-03:00"));
}

// A cancelled note queried again (the screen's query, the re-send's, the
// generation's) stays cancelled: the authority's answer still carries the
// authorisation's protocol beside its own cancelled status.
TEST_F(CancelamentoNFCe, ConsultaDaNotaCanceladaMantemACancelada) {
  const QString numero = emitida(307);
  ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  const QString cv = p.valor("select numero from danfe");
  EXPECT_TRUE(ConsultaChaveNFCe(false, QStringLiteral("4.00"), QStringLiteral("LOJA"), cv));
  const QString resposta = KvNFCe().WebServices().Consulta->RetornoServico;
  ASSERT_TRUE(resposta.contains(QLatin1String("<cStat>101</cStat>"))) << resposta.toStdString();
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Cancelada");
  EXPECT_EQ(TestaXmlNFCe(resposta, false), "Cancelada");
}

// A query whose answer comes while another workstation cancels the note (the
// cancellation stored between the answer and its recording) keeps the
// cancellation: the answer's state is not written over it, and the user who
// queried is told.
TEST_F(CancelamentoNFCe, ConsultaNaoGravaPorCimaDoCancelamentoDeOutraEstacao) {
  const QString numero = emitida(308);
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) {
        return sql.startsWith(QLatin1String("update venda set emissao=")) ||
               sql.startsWith(QLatin1String("select autorizacao from danfe where recno="));
      },
      [&] {
        estacoes.B.executa(
            QStringLiteral("update danfe set autorizacao='Cancelada',xmlx_cancelado='<procEventoNFe/>' where "
                           "numero='%1'")
                .arg(numero));
      });
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_TRUE(ConsultaChaveNFCe(true, QStringLiteral("4.00"), QStringLiteral("LOJA"), numero));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p.valor("select concat(autorizacao,'|',xmlx_cancelado) from danfe"), "Cancelada|<procEventoNFe/>");
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ana, a nota fiscal [") + p.valor("select notafiscal from danfe") +
                        QStringLiteral("] do movimento [") + numero +
                        QStringLiteral("] passou a [Cancelada] em outra estação enquanto a Sefaz era consultada: a "
                                       "situação [Autorizado] da consulta não foi gravada !!!")});
}

TEST_F(CancelamentoNFCe, VendaRevertidaDevolveOEstoqueEApagaRecebiveisECaixa) {
  const QString numero = emitida(302);
  p.executa("update estoque set saldo=10");
  ASSERT_EQ(cancela(numero, false), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), "0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from caixa where documento like '%1%'").arg(numero)), "0");
  // The sale took 1 of product 0001 and 2 of product 0002; both come back.
  EXPECT_EQ(p.valor("select concat(saldo) from estoque where codigo='0001'").toDouble(), 11.0);
  EXPECT_EQ(p.valor("select concat(saldo) from estoque where codigo='0002'").toDouble(), 12.0);
  const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
  EXPECT_TRUE(cv.startsWith(QLatin1String("CV-")));
  EXPECT_EQ(p.valor("select count(*) from venda"), "1");
  EXPECT_EQ(p.valor("select concat(numero,'|',autorizacao) from danfe"), cv + QStringLiteral("|Cancelada"));
}

// Reversed, the sale or the service order leaves its number: the documents its
// note referred to (under its number and company) and its pickup and delivery
// places (under its header's row) go with it; another company's references
// of that number stay.
TEST_F(CancelamentoNFCe, RevertidaLevaReferenciasELocaisDaNota) {
  for (const bool ordem : {false, true}) {
    SCOPED_TRACE(ordem ? "ordem de serviço" : "venda");
    for (const char* t : {"nfeconhecimento", "enderecodanfe"}) p.executa(QString("delete from ") + t);
    const QString numero = ordem ? ordemEmitida(331) : emitida(330);
    const QString tabela = ordem ? "os" : "venda";
    const QString recno = p.valor(QStringLiteral("select recno from %1 where numero='%2'").arg(tabela, numero));
    p.executa(QStringLiteral("insert into nfeconhecimento (numero,empresa,chvacesso) values ('%1','LOJA','K1'),"
                             "('%1','FILIAL','K2')")
                  .arg(numero));
    p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                             "retiradaentrada) values (1,'cliente',%1,'%2',2)")
                  .arg(recno, tabela));
    ASSERT_EQ(cancela(numero, false), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.linhas("select concat(empresa,' ',numero) from nfeconhecimento"), QStringList{"FILIAL " + numero});
    EXPECT_EQ(p.valor("select count(*) from enderecodanfe"), "0");
  }
}

// The sale took one unit of 0001 from FILIAL's stock at the till, a serial
// launched on each internal document. Reversed, its internal entry and exit
// go and each company gets its stock and serials back; kept,
// they name the kept sale. FILIAL's sale of the same number keeps its own.
TEST_F(CancelamentoNFCe, InternosDaVendaSaemComElaOuSeguemAMantida) {
  for (const bool manter : {false, true}) {
    SCOPED_TRACE(manter ? "mantida" : "revertida");
    const QString numero = emitida(manter ? 310 : 309);
    p.executa("insert into estoque (empresa,codigo,descricao,saldo) values ('FILIAL','0001','Produto 0001',10)");
    p.executa("update estoque set saldo=10 where empresa='LOJA'");
    kvtest::PlantaInternosDaVenda(p, "LOJA", numero, "FILIAL", "EI-00000010", "SI-00000010", "0001", 1);
    kvtest::PlantaInternosDaVenda(p, "FILIAL", numero, "LOJA", "EI-00000020", "SI-00000020", "0001", 2);
    kvtest::PlantaSeriaisDosInternos(p, "LOJA", "EI-00000010", "FILIAL", "SI-00000010", "0001");
    const QStringList seriais = kvtest::SeriaisDosInternos(p);
    ASSERT_EQ(cancela(numero, manter), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    // Reversed, their serials go with them (the exit's sold one back on hand
    // in FILIAL, the entry's out of LOJA's stock); kept, they stay on them.
    EXPECT_EQ(kvtest::SeriaisDosInternos(p),
              manter ? seriais : (QStringList{"serie FILIAL CP-SERIAL S-SAIDA", "seriecp FILIAL CP-SERIAL S-SAIDA"}));
    const QString novo =
        p.valor(QStringLiteral("select numero from venda where numero like 'VN-%' and numero<>'%1'").arg(numero));
    const QStringList deFilial{"FILIAL EI-00000020:1", "LOJA SI-00000020:1"};
    EXPECT_EQ(kvtest::InternosQueNomeiam(p, numero), deFilial);
    EXPECT_EQ(kvtest::InternosQueNomeiam(p, novo),
              manter ? (QStringList{"FILIAL SI-00000010:1", "LOJA EI-00000010:1"}) : QStringList());
    // LOJA: 10, +1 -2 by the documents; reversed, the sale's 1 back and the
    // entry's 1 out. FILIAL: 10, -1 +2; reversed, the exit's 1 back.
    EXPECT_EQ(p.linhas("select concat(empresa,' ',saldo+0e0) from estoque where codigo='0001' order by empresa"),
              manter ? (QStringList{"FILIAL 11", "LOJA 9"}) : (QStringList{"FILIAL 12", "LOJA 9"}));
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from estoque where empresa='FILIAL'");
  }
}

// The customer gave two units of 0002 back in the sale. Reversed, the return
// goes with its stock and its till row; kept, the kept sale names it.
TEST_F(CancelamentoNFCe, TrocaDaVendaSaiComElaOuSegueAMantida) {
  for (const bool manter : {false, true}) {
    SCOPED_TRACE(manter ? "mantida" : "revertida");
    const QString numero = emitida(manter ? 312 : 311);
    p.executa("update estoque set saldo=10");
    kvtest::PlantaTrocaDaVenda(p, "LOJA", numero, "DV-00000031", "0002", 2);
    ASSERT_EQ(cancela(numero, manter), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    const QString novo =
        p.valor(QStringLiteral("select numero from venda where numero like 'VN-%' and numero<>'%1'").arg(numero));
    // 0002: 10, +2 by the return; reversed, the sale's 2 back and the return's 2 out.
    EXPECT_EQ(QStringList({p.valor("select count(*) from venda where numero='DV-00000031'"),
                           p.valor("select count(*) from vendadet where numero='DV-00000031'"),
                           p.valor("select count(*) from caixa where documento='DV-00000031'"),
                           p.valor("select saldo+0e0 from estoque where codigo='0002'")}),
              manter ? (QStringList{"1", "1", "1", "12"}) : (QStringList{"0", "0", "0", "12"}));
    if (manter) EXPECT_EQ(p.valor("select placa from venda where numero='" + novo + "'"), "DV-00000031");
    for (const char* t : {"venda", "vendadet", "caixa"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  }
}

// The sale's internal exit from FILIAL, or its exchange's return, holds an
// NF-e of its own: the sale not kept would take it along, so the cancellation
// is refused before the event, naming it, the note and the documents as they
// were; kept, the sale's note is cancelled and they stay.
TEST_F(CancelamentoNFCe, LigadoComNotaSeguraAVendaNaoMantida) {
  const struct {
    const char *Ligado, *Empresa;
  } casos[] = {{"SI-00000010", "FILIAL"}, {"DV-00000010", "LOJA"}};
  int n = 313;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Ligado);
    const QString numero = emitida(n++), ligado = QString::fromLatin1(c.Ligado);
    kvtest::PlantaLigadosDaVendaComNota(p, numero, "00000010", "0001", c.Empresa, ligado, "00000092");
    const auto retrato = [this] {
      return kvtest::DocumentosEItens(p, "select group_concat(concat(numero,' ',autorizacao) order by numero) from danfe");
    };
    const QString antes = retrato();
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    EXPECT_EQ(cancela(numero, false), ResultadoCancelamento::Recusado);
    EXPECT_EQ(p.roteiro.textos(),
              QStringList{"ana, não é possível excluir o movimento pois existe Nota Fiscal Eletrônica associada ao "
                          "movimento vinculado [" + ligado +
                          "], cancele primeiro a nota dele ou mantenha o movimento: nada foi cancelado !!!"});
    EXPECT_EQ(eventos(), 0);
    EXPECT_EQ(retrato(), antes);
    ASSERT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where numero='%1'").arg(ligado)), "1");
    for (const char* t : {"venda", "vendadet", "caixa", "danfe"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from estoque where empresa='FILIAL'");
  }
}

// The sale's internal exit from FILIAL, or its exchange's return, gets its
// NF-e at "12" while the authority answers "a0"'s event: the reversal, checked
// before the event, deleted it with the sale. The note is cancelled now, the
// sale and its documents left whole, the user told which one; once that note
// is cancelled, the cancellation asked for again ends the movement with no
// second event.
TEST_F(CancelamentoNFCe, LigadoComNotaEmitidaNoutraEstacaoDuranteOEventoSeguraOEstorno) {
  const struct {
    const char *Ligado, *Empresa;
  } casos[] = {{"SI-00000043", "FILIAL"}, {"DV-00000043", "LOJA"}};
  int n = 343;
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Ligado);
    const QString numero = emitida(n++), ligado = QString::fromLatin1(c.Ligado), empresa = QLatin1String(c.Empresa);
    kvtest::PlantaLigadosDaVenda(p, numero, QStringLiteral("00000043"), QStringLiteral("0001"));
    bool emitiu = false;
    kvtest::DaNotaAoLigadoDuranteOEvento(*aut, estacoes.B, empresa, ligado, emitiu);
    const auto movimento = [&] {
      return p.valor(QStringLiteral("select concat_ws('#',(select count(*) from venda where numero='%1'),(select "
                                    "count(*) from recpag where documento like '%1%'),(select group_concat(numero "
                                    "order by numero) from venda where numero in ('EI-00000043','SI-00000043',"
                                    "'DV-00000043')),(select count(*) from caixa where documento='DV-00000043'))")
                         .arg(numero));
    };
    const QString antes = movimento();
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    EXPECT_EQ(cancela(numero, false), ResultadoCancelamento::FalhaMovimento);
    aut->defineAntesDeResponder({});
    ASSERT_TRUE(emitiu);
    EXPECT_EQ(eventos(), 1);
    const QString nota =
        p.valor(QStringLiteral("select notafiscal from danfe where numero='%1' and tiponfcnfe='NFC'").arg(numero));
    EXPECT_EQ(p.roteiro.textos().last(),
              QStringLiteral("ana, a nota fiscal [%1] foi cancelada, mas o movimento [%2] não foi estornado: existe "
                             "Nota Fiscal Eletrônica associada ao movimento vinculado [%3], emitida em outra estação. "
                             "Cancele primeiro a nota dele, ou mantenha o movimento, e cancele a nota novamente para "
                             "concluir o movimento.")
                  .arg(nota, numero, ligado));
    EXPECT_EQ(movimento(), antes);
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Cancelada");
    // That note cancelled: asked for again, the movement is done, no second event.
    p.executa(QStringLiteral("delete from danfe where numero='%1'").arg(ligado));
    p.executa(QStringLiteral("update venda set nf='',modelo='' where numero='%1'").arg(ligado));
    p.roteiro.limpa();
    ASSERT_EQ(cancela(numero, false), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(eventos(), 1);
    EXPECT_EQ(movimento(), "0#0#0");
    for (const char* t : {"venda", "vendadet", "caixa", "danfe", "recpag"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from estoque where empresa='FILIAL'");
  }
}

// The sale paid with its customer's loyalty bonus. Reversed, the bonus it spent goes
// back to the customer (his balance whole again, the other sale's use kept); kept, the
// bonus rows name the kept sale, whose later undoing gives them back.
TEST_F(CancelamentoNFCe, BonusDaVendaVoltaAoClienteOuSegueAMantida) {
  for (const bool manter : {false, true}) {
    SCOPED_TRACE(manter ? "mantida" : "revertida");
    const QString numero = emitida(manter ? 316 : 315);
    kvtest::PlantaBonusDaVenda(p, "LOJA", numero);
    ASSERT_EQ(cancela(numero, manter), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    const QString novo =
        p.valor(QStringLiteral("select numero from venda where numero like 'VN-%' and numero<>'%1'").arg(numero));
    EXPECT_EQ(kvtest::BonusDoCliente(p), manter ? (QStringList{"6 " + novo, "5 " + novo, "3 VN-99999999"})
                                                : (QStringList{"0 -", "0 -", "3 VN-99999999"}));
    for (const char* t : {"venda", "vendadet", "caixa"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  }
}

// The same for a service order paid with the bonus at the till: reversed, its
// bonus goes back to the customer (where the order went to its cancelled copy
// with the bonus still spent under its number); kept, the bonus rows name the
// kept order.
TEST_F(CancelamentoNFCe, BonusDaOrdemDeServicoVoltaAoClienteOuSegueAMantida) {
  for (const bool manter : {false, true}) {
    SCOPED_TRACE(manter ? "mantida" : "revertida");
    const QString os = ordemEmitida(manter ? 318 : 317);
    kvtest::PlantaBonusDaVenda(p, "LOJA", os, QStringLiteral("os"));
    ASSERT_EQ(cancela(os, manter), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    const QString novo = p.valor(QStringLiteral("select numero from os where numero like 'OS-%' and numero<>'%1'").arg(os));
    EXPECT_EQ(kvtest::BonusDoCliente(p), manter ? (QStringList{"6 " + novo, "5 " + novo, "3 VN-99999999"})
                                                : (QStringList{"0 -", "0 -", "3 VN-99999999"}));
    for (const char* t : {"os", "osdet", "venda", "vendadet", "caixa"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  }
}

// A reversed service order's cancelled copy is written among the sales: its
// "CV" number is one no sale of the company holds yet. The counter behind a
// cancelled sale already stored (numbered by another counter before the
// company's own numbering was turned on) passes over that number, where the
// copy took it beside the cancelled sale.
TEST_F(CancelamentoNFCe, OrdemRevertidaTomaNumeroCanceladoQueNenhumaVendaTem) {
  const QString os = ordemEmitida(319);
  FluxoNFCe f;
  SorteioNumero sorteio = SorteioDaSessao(f.Sessao());
  sorteio.Conexao = f.Rede();
  const QString ocupado = kvtest::PlantaCanceladoNoProximoNumero(p, sorteio, QStringLiteral("LOJA"));
  ASSERT_FALSE(ocupado.isEmpty());
  ASSERT_EQ(cancela(os, false), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select count(*) from venda where numero='" + ocupado + "'"), "1");
  const QString cv = p.valor("select numero from danfe");
  EXPECT_TRUE(cv.startsWith(QLatin1String("CV-")));
  EXPECT_NE(cv, ocupado);
  EXPECT_EQ(p.valor("select count(*) from venda where numero='" + cv + "' and tipo='C'"), "1");
}

// A DAV (kept in os, as the till's dialog issues it) whose note is cancelled
// without keeping it is reversed: its entries gone, its stock back, a cancelled
// copy among the sales. It was looked for in venda: the note was cancelled and
// the user told another workstation had done the movement, the DAV untouched.
// Kept, it is refused before the event, as a kind that takes no new number.
TEST_F(CancelamentoNFCe, DavDaNotaCanceladaRevertidoOuRecusadoAoManter) {
  const QString dav = ordemEmitida(321, QStringLiteral("DAV0000000321"));
  p.executa("update estoque set saldo=10");
  const int antes = eventos();
  EXPECT_EQ(cancela(dav, true), ResultadoCancelamento::Recusado);
  EXPECT_EQ(p.roteiro.textos().join(u'\n'),
            "ana, o movimento [DAV0000000321] não é de um tipo que recebe novo número, não é possível mantê-lo para "
            "reemitir a nota. Escolha \"Não manter a venda\".");
  EXPECT_EQ(eventos(), antes);
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Autorizado");
  p.roteiro.limpa();
  ASSERT_EQ(cancela(dav, false), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select count(*) from recpag where documento like 'DAV0000000321%'"), "0");
  EXPECT_EQ(p.valor("select concat(saldo) from estoque where codigo='0001'").toDouble(), 11.0);
  EXPECT_EQ(p.valor("select concat(saldo) from estoque where codigo='0002'").toDouble(), 12.0);
  EXPECT_EQ(p.valor("select count(*) from os where numero='DAV0000000321'"), "0");
  const QString cv = p.valor("select numero from venda where tipo='C'");
  EXPECT_TRUE(cv.startsWith(QLatin1String("CV-")));
  EXPECT_EQ(p.valor("select concat(numero,'|',autorizacao) from danfe"), cv + QStringLiteral("|Cancelada"));
}

// Reversed or kept, the cancellation deletes or renumbers this sale's entries only:
// those of a sale whose number begins with its number stay as they are.
TEST_F(CancelamentoNFCe, EntradasDeOutraVendaComONumeroComoPrefixoFicam) {
  for (const bool manter : {false, true}) {
    SCOPED_TRACE(manter);
    const QString numero = emitida(manter ? 307 : 306);
    kvtest::PlantaVizinho(p, numero, QStringLiteral("LOJA"), QStringLiteral("CONSUMIDOR"));
    // Its instalment apportioned in the accounts screen: deleted, it takes its
    // shares along; renumbered, it keeps them; the neighbour keeps its own.
    const QString grupo = "RTA-" + numero.right(5), vizinho = "RTA-9" + numero.right(4);
    kvtest::RateiaEntrada(p, numero + "-F01", grupo);
    kvtest::RateiaEntrada(p, numero + "1-F01", vizinho);
    ASSERT_EQ(cancela(numero, manter), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(kvtest::EstadoDoVizinho(p, numero), "2|1|");
    EXPECT_EQ(kvtest::ParcelasDoRateio(p, grupo), manter ? "2" : "0");
    EXPECT_EQ(kvtest::ParcelasDoRateio(p, vizinho), "2");
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento='%1-F01'").arg(numero)), "0");
    kvtest::RemoveVizinho(p, numero);
  }
}

TEST_F(CancelamentoNFCe, RecusasAntesDoEventoENotaDenegadaSemEvento) {
  const QString numero = emitida(303);
  aut->limpaRequisicoes();
  // 14 characters: refused, nothing sent; a kind without a new number cannot be kept.
  EXPECT_EQ(cancela(numero, true, QStringLiteral("Motivo curto14")), ResultadoCancelamento::Recusado);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"Preencha pelo menos 15 caracteres no motivo do cancelamento!"});
  p.executa(QStringLiteral("update venda set numero='XX-1' where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update danfe set numero='XX-1' where numero='%1'").arg(numero));
  p.roteiro.limpa();
  EXPECT_EQ(cancela(QStringLiteral("XX-1"), true), ResultadoCancelamento::Recusado);
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("Não manter a venda")));
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Autorizado");

  // A denied note: no event, no reason needed.
  p.executa("update danfe set autorizacao='Denegada'");
  EXPECT_EQ(cancela(QStringLiteral("XX-1"), false, QString()), ResultadoCancelamento::Cancelado);
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_TRUE(p.valor("select numero from danfe where autorizacao='Cancelada'").startsWith(QLatin1String("CV-")));
  EXPECT_EQ(p.valor("select count(*) from danfe where xmlx_cancelado<>''"), "0");
}

// A movement whose first note the authority rejected (a register row with no
// key, XML nor protocol) and whose second was authorised: the authorised note
// is the one cancelled, the row chosen in a list or, with none chosen, the
// movement's note. The rejected row was taken and the event sent with no key.
TEST_F(CancelamentoNFCe, NotaRejeitadaAntesDaAutorizadaNaoEAQueSeCancela) {
  int n = 340;
  for (const bool escolhida : {false, true}) {
    SCOPED_TRACE(escolhida ? "linha escolhida na lista" : "nota do movimento");
    p.executa("delete from danfe");
    const QString numero = emitida(++n);
    notaAnteriorSemAutorizacao(numero);
    const QString autorizada = p.valor("select recno from danfe where autorizacao='Autorizado'");
    EXPECT_EQ(nfcetela::NotaFiscalACancelar(p.rede(), QStringLiteral("LOJA"), numero, escolhida ? autorizada : ""),
              p.valor("select notafiscal from danfe where autorizacao='Autorizado'"));
    aut->limpaRequisicoes();
    ASSERT_EQ(cancelaLinha(numero, escolhida ? autorizada : QString()), ResultadoCancelamento::Cancelado)
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(eventos(), 1);
    EXPECT_TRUE(p.valor("select xmlx_cancelado from danfe where recno=" + autorizada)
                    .contains(QLatin1String("<cStat>135</cStat>")));
  }
}

// A movement issued twice, the earlier note authorised, or still in contingency
// or pending (the later one issued while the earlier one's answer had not come
// back): the one the user chose in the list is the one asked about and
// cancelled, not the movement's first note; the other keeps its key, its state
// and no event, as the authority holds it (or will, once it is sent), where
// the posting marked it cancelled too.
TEST_F(CancelamentoNFCe, LinhaEscolhidaNaListaEAQueSeCancela) {
  int n = 345;
  for (const QString outroEstado : {QStringLiteral("Autorizado"), QStringLiteral("NFCEOFFLINE"),
                                    QStringLiteral("Pendente Autorização")}) {
    SCOPED_TRACE(outroEstado.toStdString());
    p.executa("delete from danfe");
    const QString numero = emitida(n++);
    p.executa("update danfe set recno=recno+100");
    const QString escolhida = p.valor("select recno from danfe");
    const QString chave = p.valor("select danfe from danfe");
    // The earlier note: another number and key.
    p.executa(QStringLiteral("insert into danfe (recno,empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,"
                             "xmlx,ambiente,maquina) select 1,empresa,numero,'00000001',cliente,:a,tiponfcnfe,"
                             "concat(left(danfe,25),'999999999',substring(danfe,35)),xmlx,ambiente,maquina from danfe")
                  .replace(QStringLiteral(":a"), u'\'' + outroEstado + u'\''));
    const QString outraChave = p.valor("select danfe from danfe where recno=1");
    ASSERT_NE(outraChave, chave);
    // And a row copying the chosen note (its key, its state): that note, cancelled with it.
    p.executa("insert into danfe (recno,empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,xmlx) select 2,"
              "empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,xmlx from danfe where recno=" + escolhida);
    EXPECT_EQ(nfcetela::NotaFiscalACancelar(p.rede(), QStringLiteral("LOJA"), numero, escolhida),
              p.valor("select notafiscal from danfe where recno=" + escolhida));
    aut->limpaRequisicoes();
    ASSERT_EQ(cancelaLinha(numero, escolhida), ResultadoCancelamento::Cancelado)
        << p.roteiro.textos().join(u'\n').toStdString();
    ASSERT_EQ(eventos(), 1);
    EXPECT_TRUE(aut->requisicoes().back().mensagem.contains(chave.left(44).toLatin1()));
    EXPECT_TRUE(p.valor("select xmlx_cancelado from danfe where recno=" + escolhida)
                    .contains(QLatin1String("<cStat>135</cStat>")));
    EXPECT_EQ(p.valor("select concat(autorizacao,'|',coalesce(xmlx_cancelado,''),'|',danfe) from danfe where recno=1"),
              outroEstado + QStringLiteral("||") + outraChave);
    EXPECT_EQ(p.valor("select group_concat(autorizacao order by recno) from danfe where recno<>1"),
              "Cancelada,Cancelada");
    // Every row follows the movement to its cancelled number.
    EXPECT_EQ(p.valor("select count(distinct numero) from danfe where numero like 'CV-%'"), "1");
    EXPECT_EQ(p.valor("select count(*) from danfe where numero like 'CV-%'"), "3");
  }
}

// A sale or service order whose delivery is scheduled, its NFC-e cancelled and
// the movement not kept, is refused before the event goes: its goods went back
// to stock while the driver still had them to deliver, under a number no
// movement held. The delivery deleted, the note is cancelled and the movement
// undone.
TEST_F(CancelamentoNFCe, MovimentoComEntregaNaoExcluidoNoCancelamento) {
  for (const bool ordem : {false, true}) {
    SCOPED_TRACE(ordem ? "ordem de serviço" : "venda");
    p.executa("delete from etentrega");
    const QString numero = ordem ? ordemEmitida(333) : emitida(332);
    const QString tabela = ordem ? QStringLiteral("os") : QStringLiteral("venda");
    p.executa(QStringLiteral("insert into etentrega (empresa,numero) values ('LOJA','%1')").arg(numero));
    const auto estado = [&] {
      return p.valor(QStringLiteral("select concat_ws('|',(select count(*) from %1 where numero='%2'),(select "
                                    "count(*) from %1det where numero='%2'),(select group_concat(autorizacao) from "
                                    "danfe where numero='%2'))")
                         .arg(tabela, numero));
    };
    const QString antes = estado();
    const int eventosAntes = eventos();
    EXPECT_EQ(cancela(numero, false), ResultadoCancelamento::Recusado);
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(
        QStringLiteral("não é possível cancelar o movimento [%1] pois existe entrega associada, será necessário "
                       "excluir a entrega primeiro !!!").arg(numero)))
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(eventos(), eventosAntes);
    p.executa("delete from etentrega");
    EXPECT_EQ(cancela(numero, false), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from %1 where numero='%2'").arg(tabela, numero)), "0");
  }
}

// 12 scheduling the sale's delivery while the authority answers a0's event:
// the note is cancelled, the sale waits with everything it had (told so),
// and asked for again once the delivery is deleted it is undone with no
// second event.
TEST_F(CancelamentoNFCe, EntregaAgendadaNoutraEstacaoDuranteOEventoSeguraOEstorno) {
  kvtest::DuasEstacoes estacoes(p.amb);
  p.executa("delete from etentrega");
  const QString numero = emitida(334);
  bool agendou = false;
  kvtest::AgendaEntregaDuranteOEvento(*aut, estacoes.B, numero, agendou);
  const auto movimento = [&] { return kvtest::VendaLinhasEEntradas(p, numero); };
  const QString antes = movimento();
  aut->limpaRequisicoes();
  p.roteiro.limpa();
  EXPECT_EQ(cancela(numero, false), ResultadoCancelamento::FalhaMovimento);
  aut->defineAntesDeResponder({});
  ASSERT_TRUE(agendou);
  const QString nota =
      p.valor(QStringLiteral("select notafiscal from danfe where numero='%1' and tiponfcnfe='NFC'").arg(numero));
  EXPECT_EQ(p.roteiro.textos().last(),
            QStringLiteral("ana, a nota fiscal [%1] foi cancelada, mas o movimento [%2] não foi estornado: existe "
                           "entrega associada, agendada em outra estação. Exclua primeiro a entrega, ou mantenha o "
                           "movimento, e cancele a nota novamente para concluir o movimento.")
                .arg(nota, numero));
  EXPECT_EQ(movimento(), antes);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Cancelada");
  p.executa("delete from etentrega");
  p.roteiro.limpa();
  ASSERT_EQ(cancela(numero, false), ResultadoCancelamento::Cancelado) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(eventos(), 1);
  EXPECT_EQ(movimento(), "0#0#0");
}

// From the menu, a denied note cancelled without an event still logs the
// user's choice for the movement, as an authorised one does.
TEST_F(CancelamentoNFCe, NotaDenegadaPeloMenuRegistraAEscolhaDoMovimento) {
  const QString numero = emitida(308);
  p.executa("update danfe set autorizacao='Denegada'");
  const QString nf = p.valor("select notafiscal from danfe");
  PedidoCancelamento c;
  c.Empresa = QStringLiteral("LOJA");
  c.Numero = numero;
  c.Apagar = true;
  c.Menu = true;
  FluxoNFCe f;
  ASSERT_EQ(nfcetela::CancelarNotaFiscalNFCe(f, c), ResultadoCancelamento::Cancelado)
      << p.roteiro.textos().join(u'\n').toStdString();
  const QString log = p.valor("select group_concat(Detalhe) from " + NomeTabelaLog(AgoraServidor()) +
                              " where Operacao='NFC'");
  EXPECT_TRUE(log.contains(QStringLiteral("Usuário Cancelou nota e optou por excluir o movimento. [número ") + numero +
                           QStringLiteral("] [Empresa LOJA] [NF ") + nf + u']'))
      << log.toStdString();
}

TEST_F(CancelamentoNFCe, FalhaNoMovimentoDeixaOMovimentoInteiroENovaTentativaNaoReenviaOEvento) {
  const QString numero = emitida(304);
  const QString antes = p.valor(QStringLiteral("select concat(count(*),'|',group_concat(numero)) from venda"));
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update vendadet set Tipo='C'")) ? 1146 : 0; });
  EXPECT_EQ(cancela(numero, true), ResultadoCancelamento::FalhaMovimento);
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(eventos(), 1);
  EXPECT_TRUE(p.roteiro.textos().last().contains(numero));
  EXPECT_EQ(p.valor("select concat(count(*),'|',group_concat(numero)) from venda"), antes);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento='%1-F01'").arg(numero)), "1");
  EXPECT_EQ(p.valor("select concat(numero,'|',autorizacao) from danfe"), numero + QStringLiteral("|Cancelada"));
  EXPECT_TRUE(p.valor("select xmlx_cancelado from danfe").contains(QLatin1String("<procEventoNFe")));

  p.roteiro.limpa();
  EXPECT_EQ(cancela(numero, true), ResultadoCancelamento::Cancelado);
  EXPECT_EQ(eventos(), 1);
  EXPECT_TRUE(p.valor("select numero from danfe").startsWith(QLatin1String("CV-")));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where placa='%1' and tipo='C'").arg(numero)), "1");
}

// The note is cancelled at the authority and the movement's cancelled number
// cannot be drawn (the counter refuses to move), the sale kept or reversed: no
// window waits on the user while the movement's posting holds it, the movement
// stays whole and the user is told once naming why; the next request completes
// it without sending the event again.
TEST_F(CancelamentoNFCe, SemNumeroCanceladoMovimentoInteiroENomeadoDepois) {
  int nota = 310;
  for (const bool manter : {true, false}) {
    SCOPED_TRACE(manter ? "mantida" : "revertida");
    const QString numero = emitida(nota++);
    const QString antes = p.valor(QStringLiteral("select concat(count(*),'|',group_concat(numero)) from venda"));
    const int enviados = eventos();
    const kvtest::ContadorParado parado{p, "VendaCancelada"};
    p.roteiro.limpa();
    {
      kvtest::MensagemNoLancamento janelas;
      EXPECT_EQ(cancela(numero, manter), ResultadoCancelamento::FalhaMovimento);
      parado.Solta();
      EXPECT_FALSE(janelas.algumAberto()) << p.roteiro.textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(p.roteiro.textos().filter(QStringLiteral("não foi alterado")).size(), 1)
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("não foi possível gerar um número do tipo CV: ")))
        << p.roteiro.textos().last().toStdString();
    EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("contador fora do ar")));
    EXPECT_EQ(p.valor("select concat(count(*),'|',group_concat(numero)) from venda"), antes);
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento='%1-F01'").arg(numero)), "1");
    p.roteiro.limpa();
    EXPECT_EQ(cancela(numero, manter), ResultadoCancelamento::Cancelado);
    EXPECT_EQ(eventos(), enviados + 1);
  }
}

// Two workstations cancelling one note: "12" got the event accepted and is in
// the middle of its movement posting when "a0" asks for the same note (still
// cancelled under the old number); "a0" waits for it, then finds nothing left to
// do and says so, giving back no stock.
TEST_F(CancelamentoNFCe, DuasEstacoesCancelandoAMesmaNotaASegundaOuveQueJaFoiCancelada) {
  const QString numero = emitida(311);
  p.executa("update estoque set saldo=10 where codigo in ('0001','0002')");
  kvtest::DuasEstacoes estacoes(p.amb);
  TZConnection& doze = *estacoes.B.Rede;
  doze.ExecuteDirect(QStringLiteral("update danfe set autorizacao='Cancelada' where numero='%1'").arg(numero));
  doze.StartTransaction();
  doze.ExecuteDirect(QStringLiteral("update venda set placa=numero,numero='CV-00000099',tipo='C' where numero='%1'")
                         .arg(numero));
  doze.ExecuteDirect(QStringLiteral("update vendadet set numero='CV-00000099',tipo='C' where numero='%1'").arg(numero));
  doze.ExecuteDirect(QStringLiteral("delete from recpag where documento like '%1-%'").arg(numero));
  doze.ExecuteDirect(QStringLiteral("delete from caixa where documento like '%1-%'").arg(numero));
  doze.ExecuteDirect(QStringLiteral("update danfe set numero='CV-00000099' where numero='%1'").arg(numero));
  std::thread confirma([&] {
    // "12" commits once "a0" waits on its rows.
    TZConnection olho;
    olho.Assign(doze);
    olho.Connect();
    for (int i = 0; i < 20000 && !kvtest::esperaTrava(olho); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    doze.Commit();
  });
  aut->limpaRequisicoes();
  const ResultadoCancelamento r = cancela(numero, false);
  confirma.join();
  EXPECT_EQ(r, ResultadoCancelamento::JaCancelado) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.roteiro.textos().last(),
            QStringLiteral("ana, a nota fiscal [") + p.valor("select notafiscal from danfe") +
                QStringLiteral("] do movimento [") + numero +
                QStringLiteral("] já foi cancelada em outra estação, que também concluiu o movimento: nada foi "
                               "alterado aqui."));
  EXPECT_EQ(eventos(), 0);
  EXPECT_EQ(p.valor("select concat(numero,'|',autorizacao) from danfe"), QStringLiteral("CV-00000099|Cancelada"));
  EXPECT_EQ(p.valor("select group_concat(cast(saldo as double) order by codigo) from estoque where codigo in "
                    "('0001','0002')"),
            "10,10");
}

// A company without its certificate: the cancellation and the voiding of
// numbers say the certificate is missing, and where to define it, instead of a
// failed call; the authority is not called and the note stays authorised.
TEST_F(CancelamentoNFCe, SemCertificadoDizOndeDefinirSemChamarAAutoridade) {
  const QString numero = emitida(171);
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  aut->limpaRequisicoes();
  const QStringList aviso{QStringLiteral("ana, a empresa [LOJA] não tem certificado digital definido: defina-o no "
                                         "cadastro da empresa (Tabelas, Relação de empresas do grupo, botão Definir "
                                         "Certificado) !!!")};
  EXPECT_EQ(cancela(numero, true), ResultadoCancelamento::Rejeitado);
  EXPECT_EQ(p.roteiro.textos(), aviso);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  p.roteiro.limpa();
  const nfcetela::PedidoInutilizacao r{.Ano = QStringLiteral("24"),
                                       .Inicio = QStringLiteral("7"),
                                       .Fim = QStringLiteral("9"),
                                       .Motivo = QStringLiteral("Numeracao pulada por falha no caixa")};
  FluxoNFCe f;
  EXPECT_FALSE(nfcetela::InutilizaNumeracao(f, QStringLiteral("LOJA"), r));
  EXPECT_EQ(p.roteiro.textos(), aviso);
  EXPECT_TRUE(aut->requisicoes().empty());
}

TEST_F(CancelamentoNFCe, InutilizaUmaFaixaERecusaOsCasosDoPainel) {
  using C = nfcetela::CampoInutilizacao;
  struct Caso {
    const char *ano, *inicio, *fim, *motivo;
    C campo;
    const char* texto;
  };
  const Caso casos[] = {
      {"0", "1", "2", "Numeracao pulada no caixa", C::Ano, "ana, o ano está com valor incorreto, Verifique !!!"},
      {"100", "1", "2", "Numeracao pulada no caixa", C::Ano,
       "ana, o ano deve ter apenas 2 dígitos (09, 10, 11 ...) , Verifique !!!"},
      {"24", "0", "2", "Numeracao pulada no caixa", C::Inicio,
       "ana, o número inicial está com valor incorreto, Verifique !!!"},
      {"24", "1", "x", "Numeracao pulada no caixa", C::Fim,
       "ana, o número final está com valor incorreto, Verifique !!!"},
      {"24", "5", "4", "Numeracao pulada no caixa", C::Fim,
       "ana, o número final não pode ser menor que o incial, Verifique !!!"},
      {"24", "1", "2", "   ", C::Motivo, "ana, o motivo não pode ficar em branco, Verifique !!!"},
  };
  FluxoNFCe f;
  for (const Caso& c : casos) {
    p.roteiro.limpa();
    nfcetela::PedidoInutilizacao r;
    r.Ano = QLatin1String(c.ano);
    r.Inicio = QLatin1String(c.inicio);
    r.Fim = QLatin1String(c.fim);
    r.Motivo = QLatin1String(c.motivo);
    C foco = C::Nenhum;
    EXPECT_FALSE(nfcetela::InutilizaNumeracao(f, QStringLiteral("LOJA"), r, &foco)) << c.texto;
    EXPECT_EQ(foco, c.campo) << c.texto;
    EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.texto)});
  }
  EXPECT_TRUE(aut->requisicoes().empty());

  // A 10-character reason passes the panel and is refused by the component.
  nfcetela::PedidoInutilizacao r;
  r.Ano = QStringLiteral("24");
  r.Inicio = QStringLiteral("7");
  r.Fim = QStringLiteral("9");
  r.Motivo = QStringLiteral("Pulou nota");
  p.roteiro.limpa();
  EXPECT_FALSE(nfcetela::InutilizaNumeracao(f, QStringLiteral("LOJA"), r));
  EXPECT_EQ(p.roteiro.mensagens().size(), 1u);

  r.Motivo = QStringLiteral("Numeracao pulada por falha no caixa");
  p.roteiro.limpa();
  ASSERT_TRUE(nfcetela::InutilizaNumeracao(f, QStringLiteral("LOJA"), r))
      << p.roteiro.textos().join(u'\n').toStdString();
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ana, a numeração de 7 a 9 (série 1) foi inutilizada: 102")))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_TRUE(f.Respostas.contains(QLatin1String("<cStat>102</cStat>"))) << f.Respostas.toStdString();
  EXPECT_EQ(aut->requisicoes().back().servico, "NFeInutilizacao4");
}

// A range holding a note issued in contingency and not yet sent (its DANFE in
// the customer's hands), or a number drawn for a note still being built, is
// refused before the authority is asked: voided, the number could never be
// sent. Another series, a number outside the range or a note the authority
// already has leave the range free.
TEST_F(CancelamentoNFCe, InutilizacaoRecusaFaixaComNotaAindaNaoTransmitida) {
  const QString cnpj = p.valor(QStringLiteral("select cnpj from empresa where descricao='LOJA'"))
                           .remove(QRegularExpression(QStringLiteral("[^0-9]")))
                           .rightJustified(14, u'0');
  struct Caso {
    const char* estado;
    int serie, nota, inicio, fim;
    bool recusa;
  };
  const Caso casos[] = {
      {"NFCEOFFLINE", 1, 8, 7, 9, true}, {"DPEC", 1, 20, 20, 20, true},     {"FSDA", 1, 31, 30, 31, true},
      {"NFCEOFFLINE", 2, 41, 40, 42, false}, {"NFCEOFFLINE", 1, 53, 50, 52, false}, {"Autorizado", 1, 61, 60, 62, false},
  };
  FluxoNFCe f;
  for (const Caso& c : casos) {
    const QString chave = QStringLiteral("352401") + cnpj + QStringLiteral("65") +
                          QString::number(c.serie).rightJustified(3, u'0') +
                          QString::number(c.nota).rightJustified(9, u'0') + QStringLiteral("9123456780");
    p.executa(QStringLiteral("delete from danfe where numero like 'VN-CT%'"));
    p.executa(QStringLiteral("insert into danfe (empresa,tiponfcnfe,notafiscal,danfe,numero,autorizacao) values "
                             "('LOJA','NFC','%1','%2-nfe','VN-CT%3','%4')")
                  .arg(QString::number(c.nota).rightJustified(8, u'0'), chave, QString::number(c.nota),
                       QLatin1String(c.estado)));
    nfcetela::PedidoInutilizacao r{.Ano = QStringLiteral("24"),
                                   .Inicio = QString::number(c.inicio),
                                   .Fim = QString::number(c.fim),
                                   .Motivo = QStringLiteral("Numeracao pulada por falha no caixa")};
    p.roteiro.limpa();
    const size_t pedidos = aut->requisicoes().size();
    nfcetela::CampoInutilizacao foco = nfcetela::CampoInutilizacao::Nenhum;
    const bool feito = nfcetela::InutilizaNumeracao(f, QStringLiteral("LOJA"), r, &foco);
    const QString caso = QString::fromLatin1(c.estado) + u' ' + QString::number(c.nota);
    if (c.recusa) {
      EXPECT_FALSE(feito) << caso.toStdString();
      EXPECT_EQ(aut->requisicoes().size(), pedidos) << caso.toStdString();
      EXPECT_EQ(foco, nfcetela::CampoInutilizacao::Inicio);
      EXPECT_EQ(p.roteiro.textos(),
                QStringList{QStringLiteral("ana, a nota fiscal [%1] do movimento [VN-CT%2] foi emitida em "
                                           "contingência (%3) e ainda não foi transmitida: transmita-a antes de "
                                           "inutilizar essa faixa. Nada foi inutilizado !!!")
                                .arg(QString::number(c.nota).rightJustified(8, u'0'), QString::number(c.nota),
                                     QLatin1String(c.estado))});
    } else {
      EXPECT_TRUE(feito) << caso.toStdString() << ' ' << p.roteiro.textos().join(u'\n').toStdString();
      EXPECT_EQ(aut->requisicoes().back().servico, "NFeInutilizacao4");
    }
  }

  // A number another workstation drew for a movement whose note it is still
  // building (not in the register yet) is that note's; one of another series,
  // or whose note the register holds, is not.
  p.executa(QStringLiteral("delete from danfe where numero like 'VN-CT%'"));
  p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,tipo,nf,modelo,serie) values "
                           "('LOJA','VN-CT70','CONSUMIDOR','1','000070','65','1'),"
                           "('LOJA','VN-CT80','CONSUMIDOR','1','80','65','2')"));
  const auto inutiliza = [&](int inicio, int fim) {
    p.roteiro.limpa();
    nfcetela::PedidoInutilizacao r{.Ano = QStringLiteral("24"),
                                   .Inicio = QString::number(inicio),
                                   .Fim = QString::number(fim),
                                   .Motivo = QStringLiteral("Numeracao pulada por falha no caixa")};
    return nfcetela::InutilizaNumeracao(f, QStringLiteral("LOJA"), r);
  };
  const size_t pedidos = aut->requisicoes().size();
  EXPECT_FALSE(inutiliza(69, 71));
  EXPECT_EQ(aut->requisicoes().size(), pedidos);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ana, o número [000070] já foi tirado para o movimento [VN-CT70], cuja nota "
                                       "ainda está sendo emitida: conclua a emissão antes de inutilizar essa faixa. "
                                       "Nada foi inutilizado !!!")});
  EXPECT_TRUE(inutiliza(80, 80)) << p.roteiro.textos().join(u'\n').toStdString();
  p.executa(QStringLiteral("insert into danfe (empresa,tiponfcnfe,notafiscal,danfe,numero,autorizacao) values "
                           "('LOJA','NFC','00000070','','VN-CT70','Pendente Autorização')"));
  EXPECT_TRUE(inutiliza(69, 71)) << p.roteiro.textos().join(u'\n').toStdString();

  // A movement's series of 0, or one that is no number, goes out in the note
  // as series 1: its number drawn is that series' number.
  for (const char* serie : {"0", "000", "A"}) {
    p.executa(QStringLiteral("delete from venda where numero='VN-CT90'"));
    p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,tipo,nf,modelo,serie) values "
                             "('LOJA','VN-CT90','CONSUMIDOR','1','90','65','%1')")
                  .arg(QLatin1String(serie)));
    const size_t antes = aut->requisicoes().size();
    EXPECT_FALSE(inutiliza(90, 90)) << serie;
    EXPECT_EQ(aut->requisicoes().size(), antes) << serie;
    EXPECT_EQ(p.roteiro.textos(),
              QStringList{QStringLiteral("ana, o número [90] já foi tirado para o movimento [VN-CT90], cuja nota "
                                         "ainda está sendo emitida: conclua a emissão antes de inutilizar essa "
                                         "faixa. Nada foi inutilizado !!!")})
        << serie;
  }
}

// The cancellation and the voiding work in the flow's session: its user in the
// messages and the log rows, its workstation in the numbers drawn, whatever
// user, company and workstation the program holds now.
TEST_F(CancelamentoNFCe, CancelamentoEInutilizacaoSeguemASessaoDoFluxo) {
  const QString numero = emitida(314);
  p.executa("delete from " + NomeTabelaLog(AgoraServidor()) + " where operacao='NFC'");
  kvtest::GuardaEmpresa empresa{QStringLiteral("LOJA")};
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Maquina = QStringLiteral("07");
  kvtest::ProgramaAoContrario contrario;
  FluxoNFCe f(sessao);
  PedidoCancelamento c;
  c.Empresa = QStringLiteral("LOJA");
  c.Numero = QStringLiteral("VN-404");
  c.Motivo = kMotivo;
  c.Manter = true;
  c.Menu = true;
  EXPECT_EQ(nfcetela::CancelarNotaFiscalNFCe(f, c), ResultadoCancelamento::Recusado);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, não foi encontrado um danfe para o movimento [VN-404]"});
  c.Numero = numero;
  ASSERT_EQ(nfcetela::CancelarNotaFiscalNFCe(f, c), ResultadoCancelamento::Cancelado)
      << p.roteiro.textos().join(u'\n').toStdString();
  const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1'").arg(numero));
  const QString novo =
      p.valor(QStringLiteral("select numero from venda where numero like 'VN-%' and numero<>'%1'").arg(numero));
  EXPECT_TRUE(cv.startsWith(QLatin1String("CV-")) && cv.endsWith(QLatin1String("/07"))) << cv.toStdString();
  EXPECT_TRUE(novo.endsWith(QLatin1String("/07"))) << novo.toStdString();
  EXPECT_EQ(p.linhas("select distinct concat(usuario,'|',empresa) from " + NomeTabelaLog(AgoraServidor()) +
                     " where operacao='NFC'"),
            QStringList{"Ana|LOJA"});

  p.roteiro.limpa();
  nfcetela::PedidoInutilizacao r{.Ano = QStringLiteral("0"),
                                 .Inicio = QStringLiteral("7"),
                                 .Fim = QStringLiteral("9"),
                                 .Motivo = QStringLiteral("Numeracao pulada por falha no caixa")};
  EXPECT_FALSE(nfcetela::InutilizaNumeracao(f, QStringLiteral("LOJA"), r));
  r.Ano = QStringLiteral("24");
  ASSERT_TRUE(nfcetela::InutilizaNumeracao(f, QStringLiteral("LOJA"), r))
      << p.roteiro.textos().join(u'\n').toStdString();
  ASSERT_EQ(p.roteiro.textos().size(), 2);
  EXPECT_EQ(p.roteiro.textos()[0], "ana, o ano está com valor incorreto, Verifique !!!");
  EXPECT_TRUE(p.roteiro.textos()[1].startsWith(QStringLiteral("ana, a numeração de 7 a 9 (série 1) foi inutilizada")))
      << p.roteiro.textos()[1].toStdString();
}

TEST(CancelamentoNFCeRegras, MotivoContadorPrefixoEProtocolo) {
  EXPECT_TRUE(nfcetela::MotivoCurto(QStringLiteral("12345678901234")));
  EXPECT_FALSE(nfcetela::MotivoCurto(QStringLiteral("123456789012345")));
  EXPECT_EQ(nfcetela::ContadorCaracteres(QStringLiteral("12345678901234")),
            "Caracteres digitados: 14, Não atingiu o mínimo obrigatório de 15");
  EXPECT_EQ(nfcetela::ContadorCaracteres(QStringLiteral("123456789012345")),
            "Caracteres digitados: 15, mínimo obrigatório já foi atingindo");
  EXPECT_TRUE(nfcetela::PrefixoRecebeNovoNumero(QStringLiteral("VN-00001234/01")));
  EXPECT_TRUE(nfcetela::PrefixoRecebeNovoNumero(QStringLiteral("DV-1")));
  EXPECT_FALSE(nfcetela::PrefixoRecebeNovoNumero(QStringLiteral("XX-1")));
  EXPECT_EQ(nfcetela::ProtocoloDoXml(QStringLiteral("<a><NPROT>135</nprot><nProt>2</nProt>")), "135");
  EXPECT_EQ(nfcetela::XmlComCancelamento(QStringLiteral("<nfeProc><protNFe/></protNFe></nfeProc>"),
                                         QStringLiteral("<procEventoNFe/>")),
            "<nfeProc><protNFe/></protNFe><procEventoNFe/></nfeProc>");
}

}  // namespace
