// Bradesco: slips of wallet 9 (the digit "P" of a remainder of 1) against the python3
// reference, the CNAB 400 (detail and message record) and CNAB 240 (P, Q, R)
// remittances against golden files and the reference, the returns of every
// occurrence code read by the generic readers, and the code tables.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(Bradesco, BoletosComoAReferencia) {
  QJsonArray casos;
  // Own number 1 (digit 1), 2 (remainder 1: "P") and 7 (remainder 0: "0") in wallet 9.
  for (const char* nosso : {"1", "2", "7", "99999999999"}) casos.append(CasoDeBoleto("", "9", nosso, "2025-03-10", "200.00"));
  QRandomGenerator r(237);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  for (int i = 0; i < 100; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), QString::number(r.bounded(1, 100))},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(Q_INT64_C(100000000000)))},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(5)])},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBradesco, QStringLiteral("bradesco"), Dados(QStringLiteral("bradesco")), casos);
}

TEST(Bradesco, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("bradesco"));
  const QString bradesco = QStringLiteral("bradesco");
  ConfereRemessa(cobBradesco, bradesco, d, c400, QStringLiteral("bradesco.400.rem"));
  ConfereRemessa(cobBradesco, bradesco, d, c240, QStringLiteral("bradesco.240.rem"));
  // Issued by the bank: a title with an own number keeps it, one without writes zeros
  // and digit 0.
  QJsonObject emite = d;
  QJsonObject ced = d.value(u"cedente").toObject();
  ced[QStringLiteral("respon")] = QStringLiteral("banco_emite");
  emite[QStringLiteral("cedente")] = ced;
  QJsonArray titulos = d.value(u"titulos").toArray();
  QJsonObject semNumero = titulos[2].toObject();
  semNumero[QStringLiteral("nosso_numero")] = QString();
  titulos[2] = semNumero;
  emite[QStringLiteral("titulos")] = titulos;
  ConfereRemessa(cobBradesco, bradesco, emite, c400, QStringLiteral("bradesco.400.banco-emite.rem"));
  ConfereRemessa(cobBradesco, bradesco, emite, c240, QStringLiteral("bradesco.240.banco-emite.rem"));
}

TEST(Bradesco, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("bradesco"));
  ConfereRetorno(cobBradesco, QStringLiteral("bradesco"), d, "400");
  ConfereRetorno(cobBradesco, QStringLiteral("bradesco"), d, "240");
}

TEST(Bradesco, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBradesco);
  TKvBancoClass& br = b.Banco().BancoClass();
  b.LayoutRemessa = c240;
  EXPECT_EQ(br.CodOcorrenciaToTipo(20), toRetornoRecebimentoInstrucaoSustarProtesto);
  EXPECT_EQ(br.CodOcorrenciaToTipo(46), toRetornoRecebimentoInstrucaoSustarProtesto);
  EXPECT_EQ(br.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), QStringLiteral("46"));
  EXPECT_EQ(br.DescricaoCodigoLido(QStringLiteral("20")),
            QStringLiteral("20-Confirmação Recebimento Instrução Sustação de Protesto"));
  EXPECT_EQ(br.TipoOcorrenciaToCodRemessa(toRemessaDispensarJuros), QStringLiteral("13"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(br.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), QStringLiteral("20"));
  EXPECT_EQ(br.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
  EXPECT_EQ(br.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(br.TipoOcorrenciaToCodRemessa(toRemessaDispensarJuros), QStringLiteral("01"));
  EXPECT_EQ(br.TipoOcorrenciaToCodRemessa(toRemessaAlterarValorTitulo), QStringLiteral("20"));
  EXPECT_EQ(br.CodOcorrenciaToTipoRemessa(22), toRemessaTransfCessaoCreditoIDProd10);
  EXPECT_EQ(br.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 55), QStringLiteral("55-BIFAX"));
  // A reason the table lacks: its code to two digits.
  EXPECT_EQ(br.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 111), QStringLiteral("11 - Outros Motivos"));
  EXPECT_EQ(br.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 76).left(29),
            QStringLiteral("76-Pagador Eletrônico DDA (NO"));
}

}  // namespace
