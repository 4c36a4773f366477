#pragma once
// The answer of a bank web service for one title: header, data and rejections. No
// operation of the program sends to a bank web service, so these records are made,
// copied and freed, never filled; they keep the title and component models whole.
#include <QString>
#include <QStringList>

#include "platform/KvCurrency.h"
#include "platform/KvDateTime.h"
#include "platform/KvObjectList.h"

namespace kvboleto {

class THeader {
public:
  QString Versao, Autenticacao, Usuario, Operacao;
  bool Sucesso = false;
  int Indice = 0;
  QString Sistema;
  int NumeroSequencial = 0;
  QString Token;
  TDateTime Data = 0;
  QString Identificador, Mensagem;
};

class TControleNegocial {
public:
  QString OriGemRetorno, CodRetorno, NSU, Retorno;
};

class TComprovante {
public:
  QString Hora;
  TDateTime Data = 0;
};

class TIDBoleto {
public:
  QString CodBarras, LinhaDig, NossoNum, URL;
};

class TSacadoRet {
public:
  uint8_t Pessoa = 0;
  QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
};

class TSacadoAvalistaRet {
public:
  uint8_t Pessoa = 0;
  QString NomeAvalista, CNPJCPF;
};

class TTituloRet {
public:
  QString NossoNumero, Carteira, NumeroDocumento, SeuNumero, EspecieDoc, CodBarras, LinhaDig, EMV;
  TDateTime Vencimento = 0, DataDocumento = 0, DataProcessamento = 0;
  Currency ValorDocumento, ValorAbatimento, ValorDesconto, ValorMoraJuros;
  int Parcela = 0;
  bool Aceite = false;
  QStringList Mensagem, Informativo, Instrucoes;
  TSacadoRet SacadoRet;
  TSacadoAvalistaRet SacadoAvalistaRet;
};

class TDadosRet {
public:
  TControleNegocial ControleNegocial;
  TComprovante Comprovante;
  QString Excecao;
  TIDBoleto IDBoleto;
  TTituloRet TituloRet;
};

class TRejeicao {
public:
  QString Campo, Mensagem, Valor, Codigo, Versao, Ocorrencia;
};

class TListaRejeicao : public TKvObjectList<TRejeicao> {
public:
  TRejeicao* GetItem(int Indice) const { return Items(Indice); }
};

class TRetEnvio {
public:
  THeader Header;
  QString CodRetorno, OriRetorno, MsgRetorno;
  TDadosRet DadosRet;
  TListaRejeicao ListaRejeicao;
  int HTTPResultCode = 0;
  QString JSON;
  bool IndicadorContinuidade = false;
  int ProximoIndice = 0;

  // Copies every field; the source's rejections are appended to the list (those
  // already there stay).
  void Assign(const TRetEnvio& Origem);
  TRejeicao* CriarRejeicaoNaLista();
};

class TListaRetEnvio : public TKvObjectList<TRetEnvio> {
public:
  TRetEnvio* GetItem(int Indice) const { return Items(Indice); }
};

}  // namespace kvboleto
