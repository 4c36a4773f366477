#pragma once
// The binding of the SiTef network's client library and the reading of the field
// lines a SiTef dialogue collects.
//
// The library is loaded at run time (dlopen) from the folder and file name the
// settings give, and its eleven functions are resolved by name (dlsym); all eleven
// must be there. Texts cross the edge as zero-terminated 8-bit strings, byte for
// byte (Latin-1 both ways).
#include <QDate>
#include <QString>
#include <vector>

#include "tef/KvTEFDClass.h"

// The library file's name on this system, in place of the Windows "CliSiTef32I.dll".
inline constexpr const char* NomeBibliotecaCliSiTefPadrao = "CliSiTef32I.so";

class TKvTEFCliSiTefAPI {
public:
  // The library's functions, as the system calls them (16-bit values are signed).
  using FnConfiguraIntSiTefInterativoEx = int (*)(const char* EnderecoIP, const char* CodigoLoja,
                                                  const char* NumeroTerminal, short Reservado,
                                                  const char* ParametrosAdicionais);
  using FnIniciaFuncaoSiTefInterativo = int (*)(int Modalidade, const char* Valor, const char* CupomFiscal,
                                                const char* DataFiscal, const char* HoraFiscal, const char* Operador,
                                                const char* Restricoes);
  using FnContinuaFuncaoSiTefInterativo = int (*)(short* ProximoComando, int* TipoCampo, short* TamanhoMinimo,
                                                  short* TamanhoMaximo, char* Buffer, int TamanhoBuffer, int Continua);
  using FnFinalizaFuncaoSiTefInterativo = void (*)(short Confirma, const char* CupomFiscal, const char* DataFiscal,
                                                   const char* HoraFiscal, const char* ParamAdic);
  using FnEscreveMensagemPermanentePinPad = int (*)(const char* Mensagem);
  using FnObtemDadoPinPadDiretoEx = int (*)(const char* ChaveAcesso, const char* Identificador, const char* Entrada,
                                            char* Saida);

  // The functions in the order they are resolved.
  enum Funcao {
    fConfiguraIntSiTefInterativoEx,
    fIniciaFuncaoSiTefInterativo,
    fContinuaFuncaoSiTefInterativo,
    fFinalizaFuncaoSiTefInterativo,
    fEscreveMensagemPermanentePinPad,
    fObtemQuantidadeTransacoesPendentes,
    fValidaCampoCodigoEmBarras,
    fEnviaRecebeSiTefDireto,
    fVerificaPresencaPinPad,
    fObtemDadoPinPadDiretoEx,
    fLeDigitoPinPad,
    fTotalFuncoes
  };
  static const char* NomeFuncao(Funcao f);

  TKvTEFCliSiTefAPI() = default;
  ~TKvTEFCliSiTefAPI();
  TKvTEFCliSiTefAPI(const TKvTEFCliSiTefAPI&) = delete;
  TKvTEFCliSiTefAPI& operator=(const TKvTEFCliSiTefAPI&) = delete;

  // The library's folder; empty looks the file up by its name alone (the system's
  // library search). The file name itself (a setting of the site).
  QString PastaBiblioteca;
  QString NomeBiblioteca = QString::fromLatin1(NomeBibliotecaCliSiTefPadrao);
  // The full name handed to dlopen.
  QString ArquivoBiblioteca() const;

  bool Carregada() const { return carregada_; }
  bool Inicializada() const { return carregada_; }
  void DefineInicializada(bool v);
  // Resolves the missing entries; raises EKvTEFErro naming the first one missing.
  void CarregarFuncoes();
  // Releases the library and empties every entry.
  void DescarregarFuncoes();
  // Whether an entry is resolved.
  bool Resolvida(Funcao f) const { return funcoes_[f] != nullptr; }

  // Forwarders: load first, then call; -1 when the entry is empty.
  int ConfiguraIntSiTefInterativoEx(const QString& EnderecoIP, const QString& CodigoLoja, const QString& NumeroTerminal,
                                    short Reservado, const QString& ParametrosAdicionais);
  int IniciaFuncaoSiTefInterativo(int Modalidade, const QString& Valor, const QString& CupomFiscal,
                                  const QString& DataFiscal, const QString& HoraFiscal, const QString& Operador,
                                  const QString& Restricoes);
  // Buffer is read and written (at least TamanhoBuffer bytes are kept).
  int ContinuaFuncaoSiTefInterativo(int& ProximoComando, int& TipoCampo, int& TamanhoMinimo, int& TamanhoMaximo,
                                    QByteArray& Buffer, int TamanhoBuffer, int Continua);
  int FinalizaFuncaoSiTefInterativo(short Confirma, const QString& CupomFiscal, const QString& DataFiscal,
                                    const QString& HoraFiscal, const QString& ParamAdic);
  int EscreveMensagemPermanentePinPad(const QString& Mensagem);
  // A CPF (1), CNPJ (2) or mobile phone (3) typed on the PIN pad; does not load the
  // library. Dado is empty when nothing was read.
  void ObterDadoPinPad(int TipoDocumento, const QString& ChaveAcesso, const QString& Identificador, QString& Dado);
  // The entry texts of the PIN pad reading (fixed-width pieces).
  static QByteArray EntradaPinPad(int TipoDocumento);

  static QString MensagemErroConfiguracao(int Resultado);
  static QString MensagemErroRetorno(int Resultado);

  // 8-bit texts at the edge.
  static QByteArray Oito(const QString& Texto) { return Texto.toLatin1(); }
  static QString DeOito(const QByteArray& Bytes) { return QString::fromLatin1(Bytes); }

private:
  void* biblioteca_ = nullptr;
  void* funcoes_[fTotalFuncoes] = {};
  bool carregada_ = false;
  template <class F>
  F entrada(Funcao f) const { return reinterpret_cast<F>(funcoes_[f]); }
};

// The SiTef response: the field lines of the dialogue, read by LerConteudoCliSiTef.
class TKvTEFDRespCliSiTef : public TKvTEFDResp {
public:
  void LerConteudo() override;
  std::unique_ptr<TKvTEFDResp> Copia() const override;
};

// Turns the field lines of Conteudo into the response's fields.
void LerConteudoCliSiTef(TKvTEFDRespCliSiTef& Resposta);
