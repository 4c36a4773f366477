#pragma once
// The configuration of a fiscal-document component: general, web-service,
// certificate, files and technical-responsible groups. Setters with an effect keep
// the component's certificate/HTTPS facade current at once; the files group builds
// the folders where every saved XML goes.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "platform/KvDFeSSL.h"

class TKvDFe;
class TConfiguracoes;
class TKvIniMemoria;

enum TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

// The symmetric text scrambler of the saved passwords: byte i XOR key byte (i mod
// key length), a byte equal to its key byte kept; applying it twice gives the text back.
QByteArray EmbaralhaTexto(const QByteArray& texto, const QByteArray& chave);

class TGeralConf {
public:
  explicit TGeralConf(TConfiguracoes* owner);
  virtual ~TGeralConf() = default;
  virtual void Assign(const TGeralConf& origem);
  virtual void GravarIni(TKvIniMemoria& ini) const;
  virtual void LerIni(const TKvIniMemoria& ini);

  TSSLLib SSLLib() const { return sslLib_; }
  void SetSSLLib(TSSLLib v);
  TSSLCryptLib SSLCryptLib() const { return cryptLib_; }
  void SetSSLCryptLib(TSSLCryptLib v);
  TSSLHttpLib SSLHttpLib() const { return httpLib_; }
  void SetSSLHttpLib(TSSLHttpLib v);
  TSSLXmlSignLib SSLXmlSignLib() const { return xmlSignLib_; }
  void SetSSLXmlSignLib(TSSLXmlSignLib v);
  int FormaEmissaoCodigo() const { return TpEmisToStr(FormaEmissao).toInt(); }
  QString FormatoAlerta() const;  // the default format when the stored one is empty or has no placeholder
  void SetFormatoAlerta(const QString& v) { formatoAlerta_ = v; }

  TdfeTipoEmissao FormaEmissao = teNormal;
  bool Salvar = true;
  bool ExibirErroSchema = true;
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  bool ValidarDigest = true;

protected:
  TConfiguracoes* fConfiguracoes;

private:
  void AjustarSSLLib();
  TSSLLib sslLib_ = libNone;
  TSSLCryptLib cryptLib_ = cryNone;
  TSSLHttpLib httpLib_ = httpNone;
  TSSLXmlSignLib xmlSignLib_ = xsNone;
  bool ajustando_ = false;
  QString formatoAlerta_;
};

class TWebServicesConf {
public:
  explicit TWebServicesConf(TConfiguracoes* owner);
  virtual ~TWebServicesConf() = default;
  virtual QString LerArquivoServicos();
  virtual QString LerRecursoServicos();
  virtual void Assign(const TWebServicesConf& origem);
  virtual void GravarIni(TKvIniMemoria& ini) const;
  virtual void LerIni(const TKvIniMemoria& ini);
  virtual void CarregarServicos();

  QString UF() const { return uf_; }
  void SetUF(const QString& v);  // only one of the 27 abbreviations, exact case
  int UFCodigo() const { return ufCodigo_; }
  int AmbienteCodigo() const { return TpAmbToStr(Ambiente).toInt(); }
  int Tentativas() const { return tentativas_; }
  void SetTentativas(int v) { tentativas_ = v <= 0 ? 5 : v; }
  unsigned IntervaloTentativas() const { return intervalo_; }
  void SetIntervaloTentativas(unsigned v) { intervalo_ = v < 1000 ? 1000 : v; }
  QString ProxyHost() const { return proxyHost_; }
  void SetProxyHost(const QString& v);
  QString ProxyPort() const { return proxyPort_; }
  void SetProxyPort(const QString& v);
  QString ProxyUser() const { return proxyUser_; }
  void SetProxyUser(const QString& v);
  QString ProxyPass() const { return proxyPass_; }
  void SetProxyPass(const QString& v);
  TSSLType SSLType() const { return sslType_; }
  void SetSSLType(TSSLType v);
  int TimeOut() const { return timeOut_; }
  void SetTimeOut(int v);
  bool TimeOutPorThread() const { return porThread_; }
  void SetTimeOutPorThread(bool v);
  // PEM bundle of the CAs trusted for the authorities' servers; empty = the system's.
  QString ArquivoCA() const { return arquivoCA_; }
  void SetArquivoCA(const QString& v);
  const QStringList& Params() const { return params_; }
  void SetParams(const QStringList& v) { params_ = v; }

  TdfeTipoAmbiente Ambiente = taHomologacao;
  bool Visualizar = false;
  unsigned AguardarConsultaRet = 0;
  bool AjustaAguardaConsultaRet = false;
  bool Salvar = false;
  QString QuebradeLinha = QStringLiteral("|");
  TTimeZoneConf TimeZoneConf;
  QString NomeRecursoServicos = QStringLiteral("KvServicos");

protected:
  TConfiguracoes* fConfiguracoes;

private:
  QString uf_ = QStringLiteral("SP");
  int ufCodigo_ = 35;
  int tentativas_ = 5;
  unsigned intervalo_ = 1000;
  QString proxyHost_, proxyPort_, proxyUser_, proxyPass_, arquivoCA_;
  TSSLType sslType_ = LT_all;
  int timeOut_ = kv::TempoLimitePadraoMs();
  bool porThread_ = false;
  QStringList params_;
};

class TCertificadosConf {
public:
  explicit TCertificadosConf(TConfiguracoes* owner);
  virtual ~TCertificadosConf() = default;
  virtual void Assign(const TCertificadosConf& origem);
  virtual void GravarIni(TKvIniMemoria& ini) const;
  virtual void LerIni(const TKvIniMemoria& ini);

  QString URLPFX() const { return urlPfx_; }
  void SetURLPFX(const QString& v);
  QString ArquivoPFX() const { return arquivoPfx_; }
  void SetArquivoPFX(const QString& v);
  QByteArray DadosPFX() const { return dadosPfx_; }
  void SetDadosPFX(const QByteArray& v);
  QString NumeroSerie() const { return numeroSerie_; }
  void SetNumeroSerie(const QString& v);
  QString Senha() const;  // unscrambled on each read
  void SetSenha(const QString& v);
  // A certificate is given in one of its forms (the PFX's contents, its file,
  // its address, the store's serial): without one nothing can be signed.
  bool Definido() const {
    return !dadosPfx_.isEmpty() || !arquivoPfx_.trimmed().isEmpty() || !urlPfx_.trimmed().isEmpty() ||
           !numeroSerie_.trimmed().isEmpty();
  }

  bool VerificarValidade = true;

protected:
  TConfiguracoes* fConfiguracoes;

private:
  QString urlPfx_, arquivoPfx_, numeroSerie_;
  QByteArray dadosPfx_;
  QByteArray senhaEmbaralhada_, chaveSenha_;
};

struct TDownloadConf {
  QString PathDownload;
  bool SepararPorNome = false;
};

class TArquivosConf {
public:
  explicit TArquivosConf(TConfiguracoes* owner);
  virtual ~TArquivosConf() = default;
  virtual void Assign(const TArquivosConf& origem);
  virtual void GravarIni(TKvIniMemoria& ini) const;
  virtual void LerIni(const TKvIniMemoria& ini);
  virtual QString MontarPath(const QString& base, const QString& literal, const QString& cnpj, const QString& ie,
                             const QDateTime& data, const QString& modeloDescr);

  QString PathSalvar() const;  // with a trailing delimiter
  void SetPathSalvar(const QString& v) { pathSalvar_ = v; }
  QString PathSchemas() const;  // with a trailing delimiter
  void SetPathSchemas(const QString& v) { pathSchemas_ = v; }
  QString IniServicos() const;
  void SetIniServicos(const QString& v) { iniServicos_ = v; }
  bool SepararPorMes() const { return porMes_; }
  void SetSepararPorMes(bool v);
  bool SepararPorDia() const { return porDia_; }
  void SetSepararPorDia(bool v);

  QString MontarPathDownload(const QString& nome, const QString& cnpj, const QString& ie, const QDateTime& data);
  QString MontarPathDownloadEvento(TdfeTpEvento tipo, const QString& nome, const QString& cnpj, const QString& ie,
                                   const QDateTime& data);

  bool Salvar = true;
  bool AdicionarLiteral = false;
  bool SepararPorCNPJ = false;
  bool SepararPorIE = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  std::vector<TTagOrdenacaoPath> OrdenacaoPath;
  TDownloadConf DownloadDFe;

protected:
  TConfiguracoes* fConfiguracoes;

private:
  QString baseDownload(const QString& nome);
  mutable QString pathSalvar_, pathSchemas_, iniServicos_;
  bool porMes_ = false, porDia_ = false;
};

// Display text of a folder-order item: "(nenhum)", "CNPJ", "Modelo", "Data", "Literal"; empty for opIE.
QString OrdenacaoPathDescricao(TTagOrdenacaoPath t);

class TRespTecConf {
public:
  explicit TRespTecConf(TConfiguracoes* owner) : fConfiguracoes(owner) {}
  virtual ~TRespTecConf() = default;
  virtual void Assign(const TRespTecConf& origem);
  virtual void GravarIni(TKvIniMemoria& ini) const;
  virtual void LerIni(const TKvIniMemoria& ini);

  int IdCSRT = 0;
  QString CSRT;

protected:
  TConfiguracoes* fConfiguracoes;
};

class TConfiguracoes {
public:
  explicit TConfiguracoes(TKvDFe* owner);
  virtual ~TConfiguracoes();
  TConfiguracoes(const TConfiguracoes&) = delete;
  TConfiguracoes& operator=(const TConfiguracoes&) = delete;

  // Creates the five groups through the virtual creators; called by the owner
  // (and by specialisations) right after construction.
  void CriarGrupos();
  virtual void Assign(const TConfiguracoes& origem);
  virtual void GravarIni(TKvIniMemoria& ini) const;
  virtual void LerIni(const TKvIniMemoria& ini);

  TKvDFe* Owner() const { return owner_; }
  TDFeSSL* SSL() const;  // the owner's facade, or null

  TGeralConf* Geral() const { return geral_.get(); }
  TWebServicesConf* WebServices() const { return webServices_.get(); }
  TCertificadosConf* Certificados() const { return certificados_.get(); }
  TArquivosConf* Arquivos() const { return arquivos_.get(); }
  TRespTecConf* RespTec() const { return respTec_.get(); }

  QString SecaoIni;
  QString ChaveCriptIni;
  // Key file under which passwords are written into the settings file; empty
  // means the installation's own key file (the one of the credentials file).
  QString ArquivoChaveIni;
  QString ArquivoChaveSenhas() const;
  // A secret as written into the settings file: encrypted under that key file.
  QString ProtegeIni(const QString& valor) const;
  // The clear text of a value written by ProtegeIni; any other text as it is.
  QString DesprotegeIni(const QString& valor) const;

protected:
  virtual std::unique_ptr<TGeralConf> CriarGeralConf();
  virtual std::unique_ptr<TWebServicesConf> CriarWebServicesConf();
  virtual std::unique_ptr<TCertificadosConf> CriarCertificadosConf();
  virtual std::unique_ptr<TArquivosConf> CriarArquivosConf();
  virtual std::unique_ptr<TRespTecConf> CriarRespTecConf();

private:
  TKvDFe* owner_;
  std::unique_ptr<TGeralConf> geral_;
  std::unique_ptr<TWebServicesConf> webServices_;
  std::unique_ptr<TCertificadosConf> certificados_;
  std::unique_ptr<TArquivosConf> arquivos_;
  std::unique_ptr<TRespTecConf> respTec_;
};

// The program's folder with a trailing delimiter (default base of the paths).
QString PastaDoPrograma();
