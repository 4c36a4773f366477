/*
 * Copies one answer record into another, making a new rejection object for each one copied so the
 * two lists hold separate objects.
 */
#include "finance/boleto/KvBoletoRetornoWeb.h"

namespace kvboleto {

void TRetEnvio::Assign(const TRetEnvio& Origem) {
  Header = Origem.Header;
  CodRetorno = Origem.CodRetorno;
  OriRetorno = Origem.OriRetorno;
  MsgRetorno = Origem.MsgRetorno;
  DadosRet = Origem.DadosRet;
  HTTPResultCode = Origem.HTTPResultCode;
  JSON = Origem.JSON;
  IndicadorContinuidade = Origem.IndicadorContinuidade;
  ProximoIndice = Origem.ProximoIndice;
  for (int i = 0; i < Origem.ListaRejeicao.Count(); ++i) *CriarRejeicaoNaLista() = *Origem.ListaRejeicao[i];
}

TRejeicao* TRetEnvio::CriarRejeicaoNaLista() {
  // The record joins the list while still blank; Assign fills it afterwards.
  auto* r = new TRejeicao;
  ListaRejeicao.Add(r);
  return r;
}

}  // namespace kvboleto
