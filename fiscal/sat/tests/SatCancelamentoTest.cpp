// The cancellation of a sale's CF-e against the test SAT library: the sale
// reversed, the 30-minute tolerance, a reversal stopped half-way completed on the
// next request without a second command, the cancelled sale's reprint.
#include "fiscal/sat/SatCancelamento.h"
#include "fiscal/sat/tests/SatCaixaTeste.h"

namespace kvtest::sat {
namespace {

class SatCancelamento : public SatCaixa {
protected:
  void TearDown() override {
    kv::teste::defineFalhaEstornoSat({});
    SatCaixa::TearDown();
  }
  bool cancela(const QString& numero) {
    TKvSAT sat;
    ExtratosSat extratos;
    TrabalhoSat t(sat);
    t.ConfigurarImpressao = [&] { extratos.Configura(t.Config, sat); };
    return CancelarVendaSat(t, QStringLiteral("LOJA"), numero);
  }
  QString numeroCancelado(const QString& numero) const {
    return p.valor(QStringLiteral("select numero from venda where placa='%1'").arg(numero));
  }
};

TEST_F(SatCancelamento, CancelaEstornaAVendaEImprimeOCancelamento) {
  const QString numero = venda(21);
  p.executa(QStringLiteral("insert into caixa (NumeroCaixa,Documento,FormaPagamento,Valor,Empresa,DataEmissao) values "
                           "('a0','%1-F01','DINHEIRO',25.5,'LOJA',curdate())")
                .arg(numero));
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

TEST_F(SatCancelamento, ToleranciaDeTrintaMinutos) {
  const QString numero = venda(22);
  ASSERT_TRUE(emite(numero));
  p.executa(QStringLiteral("update danfecfe set DataHora=now() - interval 30 minute where numero='%1'").arg(numero));
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(cancela(numero));
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("tolerância de 30min"))) ;
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("Registrado às")));
  EXPECT_TRUE(numeroCancelado(numero).isEmpty());
  p.executa(QStringLiteral("update danfecfe set DataHora=now() - interval 29 minute where numero='%1'").arg(numero));
  EXPECT_TRUE(cancela(numero));
  EXPECT_TRUE(numeroCancelado(numero).startsWith(u"CV"));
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

TEST_F(SatCancelamento, ReimpressaoEExportacaoDeContingencia) {
  const QString numero = venda(24);
  ASSERT_TRUE(emite(numero));
  {
    TKvSAT sat;
    ExtratosSat extratos;
    TrabalhoSat t(sat);
    t.ConfigurarImpressao = [&] { extratos.Configura(t.Config, sat); };
    ReimprimirExtratoSat(t, QStringLiteral("LOJA"), true, numero);
  }
  const QByteArray b = bytesDoArquivoSat(extrato);
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(b).size(), 2);
  // The short form leaves the items out.
  EXPECT_EQ(b.count("Biscoito recheado"), 1);

  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(ExportaContingenciaSat(QStringLiteral("LOJA"), QStringLiteral("01/01/2020 00:00"), QString(),
                                      QStringLiteral("Homologação")));
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("defina o início e fim")));
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_TRUE(ExportaContingenciaSat(QStringLiteral("LOJA"), QStringLiteral("01/01/2020 00:00"),
                                     QStringLiteral("31/12/2099 23:59"), QStringLiteral("Homologação")));
  const QString chave = cfe(numero, QStringLiteral("CHV_CFE"));
  QFile f(CaminhoPrograma(QStringLiteral("\\xml\\CFe\\AD") + chave + QStringLiteral(".xml")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(chave));
}

}  // namespace
}  // namespace kvtest::sat
