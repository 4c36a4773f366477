// The cancellation of a sale's CF-e against the test SAT library: the sale
// reversed, the 30-minute tolerance, a reversal stopped half-way (by a failure, or
// by the program killed inside it) completed on the next request without a second
// command, a service order's cancelled copy, the cancelled sale's reprint.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fiscal/sat/SatCancelamento.h"
#include "fiscal/sat/tests/SatCaixaTeste.h"
#include "platform/KvFiscalUtil.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/tests/InternosDaVendaTeste.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvFusoTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvRateioTeste.h"
#include "tests/support/KvVizinhoTeste.h"

namespace kvtest::sat {
namespace {

class SatCancelamento : public SatCaixa {
protected:
  void TearDown() override {
    kv::teste::defineFalhaEstornoSat({});
    SatCaixa::TearDown();
  }
  // A service order paid at the till: its header and items in os/osdet
  // (25,50), its receivable paid.
  void plantaOrdem(const QString& numero) const {
    p.executa(QStringLiteral("insert into osdet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,natureza,"
                             "sittrib,icms,piscst,cofcst,tipo,data) values ('LOJA','%1','0001','Refrigerante cola 2L',"
                             "'UN',2,10,20,'5102','0102',0,'49','49','1',curdate()),('LOJA','%1','0002','Biscoito "
                             "recheado 140g','UN',1,5.5,5.5,'5102','0102',0,'49','49','1',curdate())")
                  .arg(numero));
    p.executa(QStringLiteral("insert into os (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,"
                             "data) values ('LOJA','%1','CONSUMIDOR','1','5102',25.5,0,'','','',curdate())")
                  .arg(numero));
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,"
                             "valorreal,datavencimento,datapagamento,datadocumento,tipo,tipolancamento) values ('LOJA',"
                             "'%1-F01','CONSUMIDOR','DINHEIRO',25.5,25.5,25.5,curdate(),curdate(),curdate(),'4','NORMAL')")
                  .arg(numero));
  }
  bool emiteOrdem(const QString& numero) const {
    TKvSAT sat;
    ExtratosSat extratos;
    TrabalhoSat t(sat, SessaoDoPrograma());
    t.ConfigurarImpressao = [&] { extratos.Configura(t.Config, sat); };
    return EmitirCFe(t, QStringLiteral("os"), QStringLiteral("LOJA"), numero, QString(), QString());
  }
  // Cancelling numero is refused before the device is asked, naming the
  // document Ligado it would take along; what Retrato reads stays as it was.
  void recusaNomeando(const QString& numero, const QString& Ligado, const std::function<QString()>& Retrato) {
    const QString antes = Retrato();
    p.roteiro.limpa();
    EXPECT_FALSE(cancela(numero));
    EXPECT_EQ(p.roteiro.textos().join(u'\n'),
              "ana, não é possível excluir o movimento pois existe Nota Fiscal Eletrônica associada ao movimento "
              "vinculado [" + Ligado + "], cancele primeiro a nota dele: nada foi cancelado !!!");
    EXPECT_EQ(Retrato(), antes);
    EXPECT_FALSE(canceladoNoAparelho());
  }
  // Whether the device holds its last CF-e cancelled.
  bool canceladoNoAparelho() const {
    return kvsatteste::LerEstado(aparelho)
        .value(QStringLiteral("ultimoCFe"))
        .toObject()
        .value(QStringLiteral("cancelado"))
        .toBool();
  }
  bool cancela(const QString& numero, const SessaoPrograma& sessao = SessaoDoPrograma()) {
    TKvSAT sat;
    ExtratosSat extratos;
    TrabalhoSat t(sat, sessao);
    t.ConfigurarImpressao = [&] { extratos.Configura(t.Config, sat); };
    return CancelarVendaSat(t, QStringLiteral("LOJA"), numero);
  }
  // The sale's money in the till.
  void caixaDaVenda(const QString& numero) const {
    p.executa(QStringLiteral("insert into caixa (NumeroCaixa,Documento,FormaPagamento,Valor,Empresa,DataEmissao) "
                             "values ('a0','%1-F01','DINHEIRO',25.5,'LOJA',curdate())")
                  .arg(numero));
  }
  QString numeroCancelado(const QString& numero) const {
    return p.valor(QStringLiteral("select numero from venda where placa='%1'").arg(numero));
  }
};

TEST_F(SatCancelamento, CancelaEstornaAVendaEImprimeOCancelamento) {
  const QString numero = venda(21);
  caixaDaVenda(numero);
  ASSERT_TRUE(emite(numero));
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  const QString cv = numeroCancelado(numero);
  ASSERT_TRUE(cv.startsWith(u"CV")) << cv.toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select tipo from venda where numero='%1'").arg(cv)), u"C");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from vendadet where numero='%1' and tipo='C'").arg(cv)), u"2");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), u"0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from caixa where documento like '%1%'").arg(numero)), u"0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfecfe where numero='%1'").arg(numero)), u"0");
  EXPECT_FALSE(cfe(cv, QStringLiteral("xmlcancelado")).isEmpty());
  EXPECT_FALSE(cfe(cv, QStringLiteral("DataHoraCancel")).isEmpty());
  // The extract of the sale, then the cancellation's with both documents.
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(bytesDoArquivoSat(extrato)).size(), 3);

  // The "CV" number offers the cancellation's reprint.
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(cancela(cv));
  EXPECT_TRUE(p.roteiro.textos().value(0).endsWith(QStringLiteral("deseja realizar a impressão ?")));
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(bytesDoArquivoSat(extrato)).size(), 5);
  // The former number finds nothing any more.
  p.roteiro.limpa();
  EXPECT_FALSE(cancela(numero));
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("não foi encontrado xml")));
}

// The CF-e cancelled, its sale is reversed and leaves its number: the
// documents referred to under that number and company and its pickup and
// delivery places (under the header's row) go with it; another company's
// references of that number stay.
TEST_F(SatCancelamento, EstornoLevaReferenciasELocaisDaNota) {
  const QString numero = venda(29);
  caixaDaVenda(numero);
  ASSERT_TRUE(emite(numero));
  const QString recno = p.valor(QStringLiteral("select recno from venda where numero='%1'").arg(numero));
  p.executa(QStringLiteral("insert into nfeconhecimento (numero,empresa,chvacesso) values ('%1','LOJA','K1'),"
                           "('%1','FILIAL','K2')")
                .arg(numero));
  p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                           "retiradaentrada) values (1,'cliente',%1,'venda',2)")
                .arg(recno));
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.linhas("select concat(empresa,' ',numero) from nfeconhecimento"), QStringList{"FILIAL " + numero});
  EXPECT_EQ(p.valor("select count(*) from enderecodanfe"), "0");
}

// The cancellation works in the session of its work: its user in the messages,
// its user and company in the log rows, its workstation in the cancelled copy's
// number, whatever the program holds now.
TEST_F(SatCancelamento, CancelamentoSegueASessao) {
  const QString numero = venda(28);
  ASSERT_TRUE(emite(numero));
  const SessaoPrograma sessao = sessaoDaEstacao07();
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(cancela(numero, sessao)) << p.roteiro.textos().join(u'\n').toStdString();
  const QString cv = numeroCancelado(numero);
  EXPECT_TRUE(cv.startsWith(u"CV") && cv.endsWith(QLatin1String("/07"))) << cv.toStdString();
  EXPECT_EQ(autoresSat(), QStringList{"Ana|LOJA"});
  p.roteiro.limpa();
  EXPECT_FALSE(cancela(numero, sessao));
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, não foi encontrado xml gerado e autorizado pelo SAT, verifique!"});
}

// The tolerance counts from the CF-e's time, the device's local time of its state,
// to the server's instant in that zone; this computer runs in UTC.
// The reversal deletes this sale's entries only: a sale of the same customer whose
// number begins with its number keeps its receivables and till row.
TEST_F(SatCancelamento, EntradasDeOutraVendaComONumeroComoPrefixoFicam) {
  const QString numero = venda(23);
  caixaDaVenda(numero);
  ASSERT_TRUE(emite(numero));
  const QString cliente = p.valor(QStringLiteral("select cliente from venda where numero='%1'").arg(numero));
  kvtest::PlantaVizinho(p, numero, QStringLiteral("LOJA"), cliente);
  // Its instalment apportioned in the accounts screen takes its shares along;
  // the neighbour's apportioned entry keeps its own.
  kvtest::RateiaEntrada(p, numero + "-F01", "RTA-00001/a0");
  kvtest::RateiaEntrada(p, numero + "1-F01", "RTA-00002/a0");
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(kvtest::EstadoDoVizinho(p, numero), "2|1|");
  EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00001/a0"), "0");
  EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00002/a0"), "2");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from caixa where documento='%1-F01'").arg(numero)), u"0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento='%1-F01'").arg(numero)), u"0");
}

// The sale took one unit of 0001 from FILIAL's stock at the till, a serial
// launched on each internal document: the reversal takes its internal entry
// and exit along, each company's stock and serials back; FILIAL's sale of the
// same number keeps its own.
TEST_F(SatCancelamento, InternosDaVendaSaemComOEstorno) {
  const QString numero = venda(26);
  ASSERT_TRUE(emite(numero));
  p.executa("insert into estoque (empresa,codigo,descricao,saldo) values ('FILIAL','0001','Refrigerante cola 2L',10)");
  p.executa("update estoque set saldo=10 where empresa='LOJA'");
  kvtest::PlantaInternosDaVenda(p, "LOJA", numero, "FILIAL", "EI-00000010", "SI-00000010", "0001", 1);
  kvtest::PlantaInternosDaVenda(p, "FILIAL", numero, "LOJA", "EI-00000020", "SI-00000020", "0001", 2);
  kvtest::PlantaSeriaisDosInternos(p, "LOJA", "EI-00000010", "FILIAL", "SI-00000010", "0001");
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(kvtest::InternosQueNomeiam(p, numero), (QStringList{"FILIAL EI-00000020:1", "LOJA SI-00000020:1"}));
  // Their serials go with them: the exit's sold one back on hand in FILIAL,
  // the entry's out of LOJA's stock with its entry record.
  EXPECT_EQ(kvtest::SeriaisDosInternos(p),
            (QStringList{"serie FILIAL CP-SERIAL S-SAIDA", "seriecp FILIAL CP-SERIAL S-SAIDA"}));
  // LOJA: 10, +1 -2 by the documents, the sale's 2 back, the entry's 1 out;
  // FILIAL: 10, -1 +2, the exit's 1 back.
  EXPECT_EQ(p.linhas("select concat(empresa,' ',saldo+0e0) from estoque where codigo='0001' order by empresa"),
            (QStringList{"FILIAL 12", "LOJA 10"}));
}

// The customer gave a unit of 0001 back in the sale: the reversal takes its
// return along, with the unit it brought in and its till row.
TEST_F(SatCancelamento, TrocaDaVendaSaiComOEstorno) {
  const QString numero = venda(27);
  ASSERT_TRUE(emite(numero));
  p.executa("update estoque set saldo=10 where empresa='LOJA'");
  kvtest::PlantaTrocaDaVenda(p, "LOJA", numero, "DV-00000027", "0001", 1);
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(QStringList({p.valor("select count(*) from venda where numero='DV-00000027'"),
                         p.valor("select count(*) from vendadet where numero='DV-00000027'"),
                         p.valor("select count(*) from caixa where documento='DV-00000027'"),
                         p.valor("select saldo+0e0 from estoque where codigo='0001' and empresa='LOJA'")}),
            (QStringList{"0", "0", "0", "12"}));
}

// The sale's internal exit from FILIAL, or its exchange's return, holds an
// NF-e of its own: the reversal would take it along, so the cancellation is
// refused before the device is asked, naming it, the CF-e and the documents as
// they were.
TEST_F(SatCancelamento, LigadoComNotaSeguraOCancelamento) {
  const struct {
    const char *Ligado, *Empresa;
    int Venda;
  } casos[] = {{"SI-00000010", "FILIAL", 28}, {"DV-00000010", "LOJA", 29}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Ligado);
    const QString numero = venda(c.Venda), ligado = QString::fromLatin1(c.Ligado);
    ASSERT_TRUE(emite(numero));
    kvtest::PlantaLigadosDaVendaComNota(p, numero, "00000010", "0001", c.Empresa, ligado, "00000093");
    const auto retrato = [this] {
      return kvtest::DocumentosEItens(p, "select count(*) from DanfeCFe where coalesce(xmlcancelado,'')<>''");
    };
    recusaNomeando(numero, ligado, retrato);
    for (const char* t : {"venda", "vendadet", "caixa", "danfe"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  }
}

// A sale whose delivery is scheduled: its reversal would put its goods back in
// stock while the driver still had them to deliver, under a number no movement
// held. The cancellation is refused before the device is asked; the delivery
// deleted, the CF-e is cancelled and the sale reversed.
TEST_F(SatCancelamento, EntregaDaVendaSeguraOCancelamento) {
  const QString numero = venda(31);
  ASSERT_TRUE(emite(numero));
  p.executa(QStringLiteral("insert into etentrega (empresa,numero) values ('LOJA','%1')").arg(numero));
  const auto retrato = [this] {
    return kvtest::DocumentosEItens(p, "select count(*) from DanfeCFe where coalesce(xmlcancelado,'')<>''");
  };
  const QString antes = retrato();
  p.roteiro.limpa();
  EXPECT_FALSE(cancela(numero));
  EXPECT_EQ(p.roteiro.textos().join(u'\n'), "ana, não é possível cancelar o movimento [" + numero +
                                               "] pois existe entrega associada, será necessário excluir a entrega "
                                               "primeiro !!!");
  EXPECT_EQ(retrato(), antes);
  EXPECT_FALSE(canceladoNoAparelho());
  p.executa("delete from etentrega");
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(numeroCancelado(numero).startsWith(u"CV"));
}

// The CF-e cancelled but its reversal cut short, and a delivery scheduled for
// the sale since: asked for again, the reversal waits with the sale whole
// (told so); the delivery deleted, it is done with no second command.
TEST_F(SatCancelamento, EntregaAgendadaDepoisDoCancelamentoSeguraOEstorno) {
  const QString numero = venda(36);
  ASSERT_TRUE(emite(numero));
  kv::teste::defineFalhaEstornoSat([] { throw EKvErro(QStringLiteral("conexão perdida")); });
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(cancela(numero));
  kv::teste::defineFalhaEstornoSat({});
  p.executa(QStringLiteral("insert into etentrega (empresa,numero) values ('LOJA','%1')").arg(numero));
  const auto movimento = [&] { return kvtest::VendaLinhasEEntradas(p, numero); };
  const QString antes = movimento();
  p.roteiro.limpa();
  EXPECT_FALSE(cancela(numero));
  EXPECT_EQ(p.roteiro.textos().join(u'\n'),
            QStringLiteral("ana, o SAT cancelou a venda [%1] mas o estorno do movimento não foi concluído: existe "
                           "entrega associada ao movimento, exclua primeiro a entrega e peça o cancelamento da venda "
                           "de novo para concluí-lo.")
                .arg(numero));
  EXPECT_EQ(movimento(), antes);
  p.executa("delete from etentrega");
  p.roteiro.limpa();
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(movimento(), "0#0#0");
}

// A service order whose exchange's return holds an NF-e of its own: the
// order's reversal takes its return along, so the cancellation is refused
// before the device is asked, naming the return; the order, the return and
// the CF-e as they were.
TEST_F(SatCancelamento, DevolucaoDaOrdemDeServicoComNotaSeguraOCancelamento) {
  const QString numero = QStringLiteral("OS-00000032/a0");
  plantaOrdem(numero);
  ASSERT_TRUE(emiteOrdem(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  kvtest::PlantaTrocaDaVenda(p, QStringLiteral("LOJA"), numero, QStringLiteral("DV-00000011"), QStringLiteral("0001"), 1);
  p.executa(QStringLiteral("update os set placa='DV-00000011' where empresa='LOJA' and numero='%1'").arg(numero));
  p.executa(QStringLiteral("update venda set nf='000094',modelo='55' where empresa='LOJA' and numero='DV-00000011'"));
  p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,notafiscal,autorizacao) values "
                           "('LOJA','DV-00000011','NFE','00000094','Autorizado')"));
  const auto retrato = [this] {
    return kvtest::DocumentosEItens(
        p, "select concat_ws('#',(select group_concat(numero) from os),(select count(*) from osdet),(select count(*) "
           "from caixa),(select count(*) from DanfeCFe where coalesce(xmlcancelado,'')<>''))");
  };
  recusaNomeando(numero, QStringLiteral("DV-00000011"), retrato);
}

// A cancellation whose reversal did not end ("conexão perdida"), and the
// exchange's return of the sale or of the service order gets its NF-e before
// the reversal is asked for again: that reversal, asking the device nothing,
// checked nothing and deleted the return whose note the authority holds. It
// stops now naming it, the movement as it was; asked for again once that note
// is cancelled, it is completed with the return.
TEST_F(SatCancelamento, DevolucaoComNotaSeguraOEstornoPedidoDeNovo) {
  const struct {
    const char *Numero, *Devolucao, *Cabecalho;
  } casos[] = {{"VN-00000034/a0", "DV-00000034", "venda"}, {"OS-00000035/a0", "DV-00000035", "os"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    const QString numero = QLatin1String(c.Numero), devolucao = QLatin1String(c.Devolucao);
    if (QLatin1String(c.Cabecalho) == QLatin1String("os")) {
      plantaOrdem(numero);
      ASSERT_TRUE(emiteOrdem(numero)) << p.roteiro.textos().join(u'\n').toStdString();
    } else {
      ASSERT_EQ(venda(34), numero);
      ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
    }
    kvtest::PlantaTrocaDaVenda(p, QStringLiteral("LOJA"), numero, devolucao, QStringLiteral("0001"), 1);
    p.executa(QStringLiteral("update %1 set placa='%2' where numero='%3'").arg(QLatin1String(c.Cabecalho), devolucao, numero));
    kv::teste::defineFalhaEstornoSat([] { throw EKvErro(QStringLiteral("conexão perdida")); });
    p.roteiro.responde(QStringLiteral("OK"));
    EXPECT_FALSE(cancela(numero));
    kv::teste::defineFalhaEstornoSat({});
    p.executa(QStringLiteral("update venda set nf='000095',modelo='55' where numero='%1'").arg(devolucao));
    p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,notafiscal,autorizacao) values ('LOJA','%1',"
                             "'NFE','00000095','Autorizado')")
                  .arg(devolucao));
    const auto movimento = [&] {
      return p.valor(QStringLiteral("select concat_ws('#',(select count(*) from %1 where numero='%2'),(select count(*) "
                                    "from recpag where documento like '%2%'),(select count(*) from venda where "
                                    "numero='%3'),(select count(*) from caixa where documento='%3'))")
                         .arg(QLatin1String(c.Cabecalho), numero, devolucao));
    };
    p.roteiro.limpa();
    EXPECT_FALSE(cancela(numero));
    EXPECT_EQ(p.roteiro.textos().join(u'\n'),
              QStringLiteral("ana, o SAT cancelou a venda [%1] mas o estorno do movimento não foi concluído: existe "
                             "Nota Fiscal Eletrônica associada ao movimento vinculado [%2], cancele primeiro a nota "
                             "dele e peça o cancelamento da venda de novo para concluí-lo.")
                  .arg(numero, devolucao));
    EXPECT_EQ(movimento(), "1#1#1#1");
    // The return's note cancelled: the reversal asked for again is done.
    p.executa(QStringLiteral("delete from danfe where numero='%1'").arg(devolucao));
    p.executa(QStringLiteral("update venda set nf='',modelo='' where numero='%1'").arg(devolucao));
    p.roteiro.limpa();
    EXPECT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(movimento(), "0#0#0#0");
    for (const char* t : {"venda", "vendadet", "caixa", "danfe", "recpag"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  }
}

// The sale paid with its customer's loyalty bonus: the reversal gives the bonus it
// spent back to the customer, the other sale's use kept.
TEST_F(SatCancelamento, BonusDaVendaVoltaAoCliente) {
  const QString numero = venda(29);
  ASSERT_TRUE(emite(numero));
  kvtest::PlantaBonusDaVenda(p, "LOJA", numero);
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(kvtest::BonusDoCliente(p), (QStringList{"0 -", "0 -", "3 VN-99999999"}));
}

TEST_F(SatCancelamento, ToleranciaDeTrintaMinutos) {
  kvtest::GuardaFusoDoProcesso fuso("UTC");
  const QString numero = venda(22);
  ASSERT_TRUE(emite(numero));
  auto haMinutos = [&numero](int minutos) {
    const QDateTime t =
        QDateTime::currentDateTimeUtc().toTimeZone(kvfiscal::FusoDoEstado(QStringLiteral("SP"))).addSecs(-60 * minutos);
    return QStringLiteral("update danfecfe set DataHora='%1' where numero='%2'")
        .arg(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), numero);
  };
  p.executa(haMinutos(30));
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(cancela(numero));
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("tolerância de 30min"))) ;
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("Registrado às")));
  EXPECT_TRUE(numeroCancelado(numero).isEmpty());
  p.executa(haMinutos(29));
  EXPECT_TRUE(cancela(numero));
  EXPECT_TRUE(numeroCancelado(numero).startsWith(u"CV"));
}

// A sale the device authorised whose answer could not be read (a document
// field that is no Base64): its row keeps the raw answer, with no moment and no
// key. Asked to cancel it minutes later, the cashier is told its stored CF-e
// cannot be read and to consult it in the SAT, not that the 30 minutes are
// over; nothing is sent to the device and the sale stays. Its reprint says the
// same and prints nothing, as its emission printed nothing.
TEST_F(SatCancelamento, VendaComRespostaIlegivelNaoPassaPorForaDaTolerancia) {
  const QString numero = venda(26);
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QStringLiteral("base64"));
  p.roteiro.responde(QStringLiteral("OK"));
  ASSERT_TRUE(emite(numero));
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString());
  const QJsonObject antes = kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject();
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(cancela(numero));
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ana, o CF-e guardado desta venda não pode ser lido (")))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].endsWith(QStringLiteral("). Consulte o CF-e no SAT.")))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_TRUE(numeroCancelado(numero).isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where numero='%1'").arg(numero)), u"1");
  EXPECT_EQ(kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject(), antes);

  QFile::remove(extrato);
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  {
    TKvSAT sat;
    ExtratosSat extratos;
    TrabalhoSat t(sat, SessaoDoPrograma());
    t.ConfigurarImpressao = [&] { extratos.Configura(t.Config, sat); };
    ReimprimirExtratoSat(t, QStringLiteral("LOJA"), false, numero);
  }
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ana, o CF-e guardado desta venda não pode ser lido (não é "
                                                           "um CF-e de venda). Consulte o CF-e no SAT.")});
  EXPECT_FALSE(QFile::exists(extrato));
}

// A sale the device authorised with a key that is no access key (its answer
// read otherwise, its moment kept): the device knows the CF-e by that key, so the
// cancellation goes to it within the tolerance as for any sale, and the sale is
// reversed; the program does not refuse it before the device.
TEST_F(SatCancelamento, VendaComChaveForaDoPadraoVaiAoSatECancela) {
  const QString numero = venda(27);
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QStringLiteral("chave"));
  p.roteiro.responde(QStringLiteral("OK"));
  ASSERT_TRUE(emite(numero));
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString());
  ASSERT_FALSE(cfe(numero, QStringLiteral("datahora")).isEmpty());
  p.roteiro.limpa();
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(numeroCancelado(numero).startsWith(u"CV"));
  EXPECT_TRUE(kvsatteste::LerEstado(aparelho)
                  .value(QStringLiteral("ultimoCFe"))
                  .toObject()
                  .value(QStringLiteral("cancelado"))
                  .toBool());
}

// The device cancels the CF-e but its answer's document cannot be read (a field
// that is no Base64, a document whose key is no access key, one that cancels
// another CF-e than the one asked for): the sale is
// reversed all the same, since the device will not cancel it a second time;
// what it gave is kept in the sale's row, the cashier is told, nothing is
// printed, and the cancelled sale's reprint says the cancellation cannot be
// read rather than print what the cancellation itself refused to.
TEST_F(SatCancelamento, CancelamentoComRespostaIlegivelEstornaAVenda) {
  const struct {
    const char* defeito;
    int venda;
    const char* guardado;  // what the sale's row keeps of the answer
  } casos[] = {{"base64", 24, "|07000|"}, {"chave", 25, "<CFeCanc"}, {"outraChave", 26, "|07000|"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.defeito);
    const QString numero = venda(c.venda);
    caixaDaVenda(numero);
    ASSERT_TRUE(emite(numero));
    QFile::remove(extrato);
    kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString::fromLatin1(c.defeito));
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ana, o SAT cancelou a venda [") + numero +
                                                  QStringLiteral("] e ela foi estornada, mas não foi possível ler")))
        << p.roteiro.textos()[0].toStdString();
    const QString cv = numeroCancelado(numero);
    ASSERT_TRUE(cv.startsWith(u"CV")) << cv.toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), u"0");
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from caixa where documento like '%1%'").arg(numero)), u"0");
    EXPECT_TRUE(cfe(cv, QStringLiteral("xmlcancelado")).contains(QLatin1String(c.guardado)));
    EXPECT_FALSE(QFile::exists(extrato));
    // Asked again: the device is not asked a second time, nothing is printed.
    kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString());
    const QJsonObject antes = kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject();
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    p.roteiro.responde(QStringLiteral("OK"));
    EXPECT_FALSE(cancela(cv));
    EXPECT_TRUE(p.roteiro.textos().value(1).contains(QStringLiteral("não pode ser lido")))
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(extrato));
    EXPECT_EQ(kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject(), antes);
  }
}

TEST_F(SatCancelamento, EstornoInterrompidoFicaIntactoEConcluiSemNovoComando) {
  const QString numero = venda(23);
  ASSERT_TRUE(emite(numero));
  kv::teste::defineFalhaEstornoSat([] { throw EKvErro(QStringLiteral("conexão perdida")); });
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(cancela(numero));
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("conexão perdida")));
  // The cancellation is stored; the sale is untouched (its receivable too).
  EXPECT_FALSE(cfe(numero, QStringLiteral("xmlcancelado")).isEmpty());
  EXPECT_TRUE(numeroCancelado(numero).isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), u"1");
  const QJsonObject estado = kvsatteste::LerEstado(aparelho);

  kv::teste::defineFalhaEstornoSat({});
  EXPECT_TRUE(cancela(numero));
  EXPECT_TRUE(numeroCancelado(numero).startsWith(u"CV"));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), u"0");
  // No second command reached the device.
  EXPECT_EQ(kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")),
            estado.value(QStringLiteral("ultimoCFe")));
}

// The SAT cancelled the sale and its cancelled number cannot be drawn (the
// counter refuses to move): no window waits on the user while the reversal
// holds the sale, the reversal is undone and told once naming why, the sale
// stays whole, and the next request completes it without a second command.
TEST_F(SatCancelamento, SemNumeroCanceladoEstornoDesfeitoENomeadoDepois) {
  const QString numero = venda(24);
  ASSERT_TRUE(emite(numero));
  const kvtest::ContadorParado parado{p, "VendaCancelada"};
  {
    MensagemNoLancamento janelas;
    p.roteiro.responde(QStringLiteral("OK"));
    EXPECT_FALSE(cancela(numero));
    parado.Solta();
    EXPECT_FALSE(janelas.algumAberto()) << p.roteiro.textos().join(u'\n').toStdString();
  }
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].contains(
      QStringLiteral("mas o estorno do movimento não foi concluído: não foi possível gerar o número da venda "
                     "cancelada: ")))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].contains(QStringLiteral("contador fora do ar")));
  EXPECT_TRUE(numeroCancelado(numero).isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), u"1");
  EXPECT_TRUE(cancela(numero));
  EXPECT_TRUE(numeroCancelado(numero).startsWith(u"CV"));
}

// A cancellation stored whose reversal is being completed by "12" while "a0"
// asks for it too: "a0" waits for it, is told the sale was reversed elsewhere
// and changes nothing (no second copy, no stock given back twice).
TEST_F(SatCancelamento, EstornoConcluidoEmOutraEstacaoNaoSeRepete) {
  const QString numero = venda(27);
  ASSERT_TRUE(emite(numero));
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,tipoproduto) values ('0001','LOJA','Refrigerante',"
            "10,'Produto'),('0002','LOJA','Biscoito',10,'Produto')");
  kv::teste::defineFalhaEstornoSat([] { throw EKvErro(QStringLiteral("conexão perdida")); });
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(cancela(numero));
  kv::teste::defineFalhaEstornoSat({});
  p.roteiro.limpa();
  kvtest::DuasEstacoes estacoes(p.amb);
  const QString contador = p.valor("select coalesce(VendaCancelada,0) from contador");
  p.roteiro.responde(QStringLiteral("OK"));
  bool r = true;
  estacoes.B.duranteTransacao(
      {QStringLiteral("update venda set placa=numero,numero='CV-00000099',tipo='C' where numero='%1'").arg(numero),
       QStringLiteral("update vendadet set numero='CV-00000099',tipo='C' where numero='%1'").arg(numero),
       QStringLiteral("update estoque set saldo=saldo+1 where codigo in ('0001','0002')"),
       QStringLiteral("delete from recpag where documento like '%1-%'").arg(numero),
       QStringLiteral("update danfecfe set numero='CV-00000099' where numero='%1'").arg(numero)},
      [&] { r = cancela(numero); });
  EXPECT_FALSE(r);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ana, a venda [") + numero +
                                            QStringLiteral("] já foi estornada em outra estação: nada foi alterado "
                                                           "aqui.")});
  EXPECT_EQ(p.valor("select group_concat(concat(numero,'|',tipo,'|',placa)) from venda"),
            QStringLiteral("CV-00000099|C|") + numero);
  EXPECT_EQ(p.valor("select group_concat(numero) from danfecfe"), "CV-00000099");
  EXPECT_EQ(p.valor("select group_concat(cast(saldo as double) order by codigo) from estoque where codigo in "
                    "('0001','0002')"),
            "11,11");
  EXPECT_EQ(p.valor("select coalesce(VendaCancelada,0) from contador"), contador) << "no number drawn";
}

// In a forked child: the links to the server it inherited stay the parent's. Each
// inherited socket is pointed at /dev/null (nothing the child sends reaches the
// parent's sessions) and the connections that were linked link anew, sessions of
// the child's own that the server ends when the child dies.
void conexoesDoFilhoSat() {
  const int nulo = ::open("/dev/null", O_RDWR);
  for (int fd = 3; fd < 1024; ++fd) {
    struct stat st {};
    if (fd != nulo && ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode)) ::dup2(nulo, fd);
  }
  for (TZConnection* c : {&KvDb->Rede, &KvDb->Tmp, &KvDb->Local, &KvDb->SoLocal, &KvDb->SoNuvem, &KvDb->Halvani,
                          &KvDb->zCriar, &KvDb->zComparador, &KvDb->zReplicacao, &KvDb->ArqCaptura,
                          &KvDb->ConexaoQuastro, &KvDb->Google, &KvDb->Cliente, &KvDb->Net})
    c->Reconnect();
}

TEST_F(SatCancelamento, ProgramaMortoNoEstornoConcluiNaProximaVezSemNovoComando) {
  const QString numero = venda(25);
  caixaDaVenda(numero);
  ASSERT_TRUE(emite(numero));
  const QString marca = tmp.filePath(QStringLiteral("no-estorno"));
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The till that cancels: it stops for good inside the reversal, after its
    // first deletions, and is killed there.
    try {
      conexoesDoFilhoSat();
      kv::teste::defineFalhaEstornoSat([&marca] {
        QFile f(marca);
        if (f.open(QIODevice::WriteOnly)) f.close();
        for (;;) ::pause();
      });
      cancela(numero);
    } catch (...) {
    }
    ::_exit(3);
  }
  // Waits for the child to reach the reversal (bounded generously: a loaded
  // machine may take seconds), then kills it.
  for (int i = 0; i < 30000 && !QFile::exists(marca); ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) break;
    ::usleep(2000);
  }
  ASSERT_TRUE(QFile::exists(marca)) << "the child never reached the reversal";
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);

  // The cancellation is stored; the server undid the reversal's deletions.
  EXPECT_FALSE(cfe(numero, QStringLiteral("xmlcancelado")).isEmpty());
  EXPECT_TRUE(numeroCancelado(numero).isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), u"1");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from caixa where documento like '%1%'").arg(numero)), u"1");
  EXPECT_EQ(p.valor(QStringLiteral("select tipo from venda where numero='%1'").arg(numero)), u"1");
  const QJsonObject estado = kvsatteste::LerEstado(aparelho);
  EXPECT_TRUE(estado.value(QStringLiteral("ultimoCFe")).toObject().value(QStringLiteral("cancelado")).toBool());

  // The next start: asking again completes the reversal once, with no command.
  EXPECT_TRUE(cancela(numero));
  const QString cv = numeroCancelado(numero);
  EXPECT_TRUE(cv.startsWith(u"CV")) << cv.toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), u"0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from caixa where documento like '%1%'").arg(numero)), u"0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from vendadet where numero='%1' and tipo='C'").arg(cv)), u"2");
  EXPECT_EQ(kvsatteste::LerEstado(aparelho), estado);
  // Once: the cancelled sale's number now offers the reprint only.
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where placa='%1'").arg(numero)), u"1");
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_TRUE(cancela(cv));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where tipo='C'")), u"1");
  EXPECT_EQ(kvsatteste::LerEstado(aparelho), estado);
}

TEST_F(SatCancelamento, OrdemDeServicoCanceladaGuardaSeusItens) {
  // A service order paid at the till: its header and items in os/osdet; it
  // spent 11,00 of its customer's loyalty bonus.
  const QString numero = QStringLiteral("OS-00000031/a0");
  plantaOrdem(numero);
  p.executa(QStringLiteral("update os set valorfidelidade=11 where numero='%1'").arg(numero));
  p.executa(QStringLiteral("insert into clientefidelidade (fantasia,valorbonus,valorutilizado,numeroutilizado,"
                           "dataprocessado) values ('CONSUMIDOR',10,6,'%1','2026-11-01'),('CONSUMIDOR',5,5,'%1',"
                           "'2026-11-02'),('CONSUMIDOR',20,3,'VN-99999999','2026-11-03')")
                .arg(numero));
  ASSERT_TRUE(emiteOrdem(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  ASSERT_TRUE(cancela(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  const QString cv = numeroCancelado(numero);
  ASSERT_TRUE(cv.startsWith(u"CV")) << cv.toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select tipo from venda where numero='%1'").arg(cv)), u"C");
  EXPECT_EQ(p.linhas(QStringLiteral("select codigo,concat(cast(qtde as double)),tipo from vendadet where numero='%1' "
                                    "order by codigo")
                         .arg(cv)),
            (QStringList{"0001|2|C", "0002|1|C"}));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from os where numero='%1'").arg(numero)), u"0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from osdet where numero='%1'").arg(numero)), u"0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), u"0");
  EXPECT_FALSE(cfe(cv, QStringLiteral("xmlcancelado")).isEmpty());
  // The bonus the order spent is the customer's again; the other sale's use stays.
  EXPECT_EQ(kvtest::BonusDoCliente(p), (QStringList{"0 -", "0 -", "3 VN-99999999"}));
}

// Sales the device authorised whose answer could not be read (a document field
// that is no Base64: no moment, no key; a key that is no access key: no key of
// its own) are of the export's period and left out, the user told to consult
// them in the SAT; with only those the export is refused saying so.
TEST_F(SatCancelamento, ExportacaoDeContingenciaContaAsVendasDeRespostaNaoLida) {
  const QString lida = venda(31);
  ASSERT_TRUE(emite(lida));
  for (const char* defeito : {"base64", "chave"}) {
    kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString::fromLatin1(defeito));
    p.roteiro.responde(QStringLiteral("OK"));
    ASSERT_TRUE(emite(venda(QLatin1String(defeito) == u"base64" ? 32 : 33)));
  }
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString());
  const QString aviso = QStringLiteral("2 venda(s) do período autorizada(s) pelo SAT cuja resposta não pôde ser lida "
                                       "não foi(ram) copiada(s): consulte o CF-e no SAT.");
  const auto exporta = [&] {
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    return ExportaContingenciaSat(SessaoDoPrograma(), QStringLiteral("LOJA"), QStringLiteral("01/01/2020 00:00"),
                                  QStringLiteral("31/12/2099 23:59"), QStringLiteral("Homologação"));
  };
  const QString arquivo =
      CaminhoPrograma(QStringLiteral("\\xml\\CFe\\AD") + cfe(lida, QStringLiteral("CHV_CFE")) + QStringLiteral(".xml"));
  QFile::remove(arquivo);
  EXPECT_TRUE(exporta());
  EXPECT_TRUE(p.roteiro.textos().value(0).endsWith(QStringLiteral("\r\n") + aviso))
      << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_TRUE(QFile::exists(arquivo));
  p.executa(QStringLiteral("delete from DanfeCFe where numero='%1'").arg(lida));
  EXPECT_FALSE(exporta());
  EXPECT_TRUE(p.roteiro.textos().value(0).endsWith(QStringLiteral(", nenhum CF-e autorizado para esse período: ") + aviso))
      << p.roteiro.textos().join(u'|').toStdString();
}

TEST_F(SatCancelamento, ReimpressaoEExportacaoDeContingencia) {
  const QString numero = venda(24);
  ASSERT_TRUE(emite(numero));
  {
    TKvSAT sat;
    ExtratosSat extratos;
    TrabalhoSat t(sat, SessaoDoPrograma());
    t.ConfigurarImpressao = [&] { extratos.Configura(t.Config, sat); };
    ReimprimirExtratoSat(t, QStringLiteral("LOJA"), true, numero);
  }
  const QByteArray b = bytesDoArquivoSat(extrato);
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(b).size(), 2);
  // The short form leaves the items out.
  EXPECT_EQ(b.count("Biscoito recheado"), 1);

  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(ExportaContingenciaSat(SessaoDoPrograma(), QStringLiteral("LOJA"), QStringLiteral("01/01/2020 00:00"),
                                      QString(), QStringLiteral("Homologação")));
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("defina o início e fim")));
  // A date typed in part: a day's first place blank is the day itself; a day blank
  // or zero, or a time begun, is refused naming its field.
  const struct {
    const char *Inicio, *Fim, *Aviso;
  } periodos[] = {{"  /01/2020 00:00", "31/12/2099 23:59", ", a data inicial do período não é válida, verifique!"},
                  {"00/01/2020   :  ", "31/12/2099 23:59", ", a data inicial do período não é válida, verifique!"},
                  {"01/01/2020 1_:__", "31/12/2099 23:59", ", a data inicial do período não é válida, verifique!"},
                  {"01/01/2020 00:00", " 0/12/2099   :  ", ", a data final do período não é válida, verifique!"},
                  {"01/01/2020 00:00", "_1/12/2099 23:59", ", a data final do período não é válida, verifique!"},
                  {"  /  /       :  ", "31/12/2099 23:59",
                   ", quando escolher o período defina o início e fim para prosseguir!"},
                  {" 1/01/2020 00:00", "31/12/2099   :  ", ", arquivo(s) copiado(s)"},
                  // As the mask hands a day whose first place is blank over.
                  {"1/01/2020 00:00", "31/12/2099 :", ", arquivo(s) copiado(s)"},
                  {"/01/2020 00:00", "31/12/2099 :", ", a data inicial do período não é válida, verifique!"}};
  for (const auto& c : periodos) {
    SCOPED_TRACE(std::string(c.Inicio) + " - " + c.Fim);
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    const bool exportou = ExportaContingenciaSat(SessaoDoPrograma(), QStringLiteral("LOJA"), QString::fromLatin1(c.Inicio),
                                                 QString::fromLatin1(c.Fim), QStringLiteral("Homologação"));
    const QString aviso = QString::fromUtf8(c.Aviso);
    EXPECT_EQ(exportou, aviso.startsWith(QStringLiteral(", arquivo")));
    EXPECT_TRUE(p.roteiro.textos().value(0).contains(aviso)) << p.roteiro.textos().join(u'|').toStdString();
  }
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_TRUE(ExportaContingenciaSat(SessaoDoPrograma(), QStringLiteral("LOJA"), QStringLiteral("01/01/2020 00:00"),
                                     QStringLiteral("31/12/2099 23:59"), QStringLiteral("Homologação")));
  const QString chave = cfe(numero, QStringLiteral("CHV_CFE"));
  // The masked fields with the time left blank: the whole days.
  const QString hoje = cfe(numero, QStringLiteral("date_format(DataHora,'%d/%m/%Y')"));
  QFile::remove(CaminhoPrograma(QStringLiteral("\\xml\\CFe\\AD") + chave + QStringLiteral(".xml")));
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_TRUE(ExportaContingenciaSat(SessaoDoPrograma(), QStringLiteral("LOJA"), hoje + QStringLiteral(" :"),
                                     hoje + QStringLiteral(" :"), QStringLiteral("Homologação")))
      << p.roteiro.textos().join(u'|').toStdString();
  QFile f(CaminhoPrograma(QStringLiteral("\\xml\\CFe\\AD") + chave + QStringLiteral(".xml")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(chave));
  f.close();

  // The end minute typed is taken whole: a sale of 23:59:30 is of the day that ends at 23:59.
  p.executa(QStringLiteral("update DanfeCFe set DataHora=concat(date(DataHora),' 23:59:30') where chv_cfe='%1'")
                .arg(chave));
  QFile::remove(f.fileName());
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_TRUE(ExportaContingenciaSat(SessaoDoPrograma(), QStringLiteral("LOJA"), hoje + QStringLiteral(" 00:00"),
                                     hoje + QStringLiteral(" 23:59"), QStringLiteral("Homologação")))
      << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_TRUE(QFile::exists(f.fileName()));

  // Two movements of the period the SAT never authorised (no key, no XML): left
  // out and counted, no empty "AD.xml" written; with only those the export is
  // refused.
  const QString vazio = CaminhoPrograma(QStringLiteral("\\xml\\CFe\\AD.xml"));
  QFile::remove(vazio);
  for (const char* sufixo : {"A", "B"})
    p.executa(QStringLiteral("insert into DanfeCFe (empresa,numero,ambiente,datahora) select empresa,concat(numero,"
                             "'%1'),ambiente,datahora from DanfeCFe where chv_cfe='%2'")
                  .arg(QLatin1String(sufixo), chave));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_TRUE(ExportaContingenciaSat(SessaoDoPrograma(), QStringLiteral("LOJA"), hoje + QStringLiteral(" 00:00"),
                                     hoje + QStringLiteral(" 23:59"), QStringLiteral("Homologação")));
  EXPECT_TRUE(p.roteiro.textos().value(0).endsWith(
      QStringLiteral("\r\n2 movimento(s) do período sem CF-e autorizado pelo SAT não foi(ram) copiado(s).")))
      << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_FALSE(QFile::exists(vazio));
  EXPECT_TRUE(QFile::exists(f.fileName()));
  p.executa(QStringLiteral("delete from DanfeCFe where chv_cfe='%1'").arg(chave));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(ExportaContingenciaSat(SessaoDoPrograma(), QStringLiteral("LOJA"), hoje + QStringLiteral(" 00:00"),
                                      hoje + QStringLiteral(" 23:59"), QStringLiteral("Homologação")));
  EXPECT_TRUE(p.roteiro.textos().value(0).endsWith(
      QStringLiteral(", nenhum CF-e autorizado para esse período: 2 movimento(s) do período sem CF-e autorizado pelo "
                     "SAT não foi(ram) copiado(s).")))
      << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_FALSE(QFile::exists(vazio));
}

}  // namespace
}  // namespace kvtest::sat
