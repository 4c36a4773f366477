#include "fiscal/sat/SatFuncoes.h"

#include <QStringList>

#include "common/core/UntFuncoesGenericas_Data.h"

QString TextoStatusOperacionalSat(const TKvSATStatus& s) {
  const auto dataHora = [](TDateTime d) { return d == 0 ? QString() : DataHoraParaTexto(d); };
  const auto data = [](TDateTime d) { return d == 0 ? QString() : DataParaTexto(d); };
  return QStringList{QStringLiteral("NSERIE.........: ") + s.NSERIE,
                     QStringLiteral("LAN_MAC........: ") + s.LAN_MAC,
                     QStringLiteral("STATUS_LAN.....: ") + TextoStatusLan(s.STATUS_LAN),
                     QStringLiteral("NIVEL_BATERIA..: ") + TextoNivelBateria(s.NIVEL_BATERIA),
                     QStringLiteral("MT_TOTAL.......: ") + s.MT_TOTAL,
                     QStringLiteral("MT_USADA.......: ") + s.MT_USADA,
                     QStringLiteral("DH_ATUAL.......: ") + dataHora(s.DH_ATUAL),
                     QStringLiteral("VER_SB.........: ") + s.VER_SB,
                     QStringLiteral("VER_LAYOUT.....: ") + s.VER_LAYOUT,
                     QStringLiteral("ULTIMO_CFe.....: ") + s.ULTIMO_CFe,
                     QStringLiteral("LISTA_INICIAL..: ") + s.LISTA_INICIAL,
                     QStringLiteral("LISTA_FINAL....: ") + s.LISTA_FINAL,
                     QStringLiteral("DH_CFe.........: ") + dataHora(s.DH_CFe),
                     QStringLiteral("DH_ULTIMA......: ") + dataHora(s.DH_ULTIMA),
                     QStringLiteral("CERT_EMISSAO...: ") + data(s.CERT_EMISSAO),
                     QStringLiteral("CERT_VENCIMENTO: ") + data(s.CERT_VENCIMENTO),
                     QStringLiteral("ESTADO_OPERACAO: ") + TextoEstadoOperacao(s.ESTADO_OPERACAO)}
      .join(QStringLiteral("\r\n"));
}

bool CodigoAtivacaoTrocado(int codigoDeRetorno) { return codigoDeRetorno == 18000 || codigoDeRetorno == 1800; }
