#include "fiscal/dfe/dfeEventoNFe.h"

#include <map>

QString CondicoesDeUsoCCe() {
  return QStringLiteral(
      "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
      "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja "
      "relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
      "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
      "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.");
}

void TDetEvento::SetxCondUso(const QString& v) { xCondUso_ = v.isEmpty() ? CondicoesDeUsoCCe() : v; }

int TInfEvento::cOrgao() const { return cOrgaoInformado != 0 ? cOrgaoInformado : chNFe.left(2).toInt(); }

QString TInfEvento::DescEvento() const {
  static const std::map<int, const char*> descricoes = {{1, "Carta de Correcao"},
                                                        {2, "Cancelamento"},
                                                        {3, "Confirmacao da Operacao"},
                                                        {4, "Ciencia da Operacao"},
                                                        {5, "Desconhecimento da Operacao"},
                                                        {6, "Operacao nao Realizada"},
                                                        {7, "Encerramento"},
                                                        {8, "EPEC"},
                                                        {9, "Inclusao Condutor"},
                                                        {10, "Registro Multimodal"},
                                                        {11, "Registro de Passagem"},
                                                        {12, "Registro de Passagem BRId"},
                                                        {13, "EPEC"},
                                                        {14, "CT-e Autorizado para NF-e"},
                                                        {15, "Registro de Passagem para NF-e Cancelado"},
                                                        {16, "Registro de Passagem para NF-e RFID"},
                                                        {17, "CT-e Cancelado"},
                                                        {18, "MDF-e Cancelado"},
                                                        {19, "Vistoria SUFRAMA"},
                                                        {20, "Pedido de Prorrogacao"},
                                                        {21, "Pedido de Prorrogacao"},
                                                        {22, "Cancelamento de Pedido de Prorrogacao"},
                                                        {23, "Cancelamento de Pedido de Prorrogacao"},
                                                        {24, "Evento Fisco"},
                                                        {25, "Evento Fisco"},
                                                        {26, "Evento Fisco"},
                                                        {27, "Evento Fisco"},
                                                        {28, "Registro de Passagem NF-e"},
                                                        {29, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
                                                        {30, "CT-e Autorizado"},
                                                        {31, "MDF-e Autorizado"},
                                                        {34, "MDF-e Autorizado"},
                                                        {36, "MDF-e Cancelado"},
                                                        {53, "Cancelamento por substituicao"},
                                                        {55, "Comprovante de Entrega do CT-e"},
                                                        {64, "Comprovante de Entrega da NF-e"},
                                                        {65, "Cancelamento Comprovante de Entrega da NF-e"},
                                                        {66, "Ator interessado na NF-e"}};
  const auto it = descricoes.find(static_cast<int>(tpEvento));
  return it == descricoes.end() ? QString() : QString::fromLatin1(it->second);
}
