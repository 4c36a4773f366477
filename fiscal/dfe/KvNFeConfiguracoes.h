/*
 * Ties the NF-e setting groups to the generic configuration through three factory overrides. The
 * base class holds the groups by their base types, and Geral and Arquivos cast them back to the
 * NF-e types, which is valid only while the factories create exactly those types. The factories
 * must run after the base constructor has finished, since a virtual call made inside it would not
 * reach these overrides.
 */
#pragma once
// The NF-e/NFC-e specialisation of the component configuration: model, layout and
// QR-code versions, the NFC-e security code, and the note, voiding and event folders.
#include "fiscal/dfe/KvDFeConfiguracoes.h"
#include "fiscal/dfeNFeW.h"

class TGeralConfNFe : public TGeralConf {
public:
  explicit TGeralConfNFe(TConfiguracoes* owner) : TGeralConf(owner) {}
  void GravarIni(TKvIniMemoria& ini) const override;
  void LerIni(const TKvIniMemoria& ini) override;

  TdfeModeloDF ModeloDF() const { return modelo_; }
  void SetModeloDF(TdfeModeloDF v) { modelo_ = v; }
  // Gives the model as the number that ide.mod holds, not as the enumerator's position.
  int ModeloDFCodigo() const { return ModeloDFToStr(modelo_).toInt(); }
  QString IdCSC() const { return idCSC_; }
  void SetIdCSC(const QString& v);  // stored as 6 digits
  QString CSC() const { return csc_; }
  void SetCSC(const QString& v) { csc_ = v.trimmed(); }

  // These initial values stand until LerIni finds a key that replaces them.
  TdfeVersaoDF VersaoDF = ve400;
  bool AtualizarXMLCancelado = false;
  TdfeVersaoQrCode VersaoQRCode = veqr200;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;

private:
  TdfeModeloDF modelo_ = moNFe;
  QString idCSC_, csc_;
};

class TArquivosConfNFe : public TArquivosConf {
public:
  explicit TArquivosConfNFe(TConfiguracoes* owner) : TArquivosConf(owner) {}
  void GravarIni(TKvIniMemoria& ini) const override;
  void LerIni(const TKvIniMemoria& ini) override;

  // Model 55 "NFe", 65 "NFCe", 0 the component's own model; the folder is created.
  QString MontarPathNFe(const QDateTime& data, const QString& cnpj, const QString& ie, int modelo);
  QString MontarPathInu(const QString& cnpj, const QString& ie);
  QString MontarPathEvento(TdfeTpEvento tipo, const QString& cnpj, const QString& ie, const QDateTime& data);

  // When true, a note's folder is dated by its issue date; otherwise by the current time.
  bool EmissaoPathNFe = false;
  bool SalvarEvento = false;
  // When true, signing a note does not save a copy of it.
  bool SalvarApenasNFeProcessadas = false;
  bool NormatizarMunicipios = false;
  QString PathNFe, PathInu, PathEvento, PathArquivoMunicipios;
};

class TConfiguracoesNFe : public TConfiguracoes {
public:
  explicit TConfiguracoesNFe(TKvDFe* owner);

  // Hides the base accessor of the same name; the cast relies on CriarGeralConf below.
  TGeralConfNFe* Geral() const { return static_cast<TGeralConfNFe*>(TConfiguracoes::Geral()); }
  TArquivosConfNFe* Arquivos() const { return static_cast<TArquivosConfNFe*>(TConfiguracoes::Arquivos()); }

protected:
  std::unique_ptr<TGeralConf> CriarGeralConf() override { return std::make_unique<TGeralConfNFe>(this); }
  std::unique_ptr<TArquivosConf> CriarArquivosConf() override { return std::make_unique<TArquivosConfNFe>(this); }
  std::unique_ptr<TWebServicesConf> CriarWebServicesConf() override;
};
