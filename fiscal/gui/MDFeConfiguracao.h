#pragma once
// The MDF-e settings window of the manifest register (PnConfiguracao): the
// company chosen in its list becomes the register's current company (its
// settings and certificate into the component); "Gravar" writes the company's
// section of the settings file. The rules are in fiscal/mdfe/MdfeConfiguracao.
#include <QStringList>

#include "fiscal/gui/ui_MDFeConfiguracao.h"
#include "fiscal/mdfe/MdfeOperacoes.h"
#include "platform/gui/KvForm.h"

class TMDFeConfiguracao : public TForm, public Ui::TMDFeConfiguracao {
  Q_OBJECT
public:
  TMDFeConfiguracao(mdfetela::SessaoMDFe& Sessao, const QStringList& Empresas, QWidget* Owner = nullptr);

  void CbEmpresaChange();
  void BtGravarConfigClick();
  void btnCertificadoClick();
  void sbtnLogoMarcaClick();
  void sbPathSchemasClick();

private:
  void mostra();
  mdfetela::ConfiguracaoEmpresaMDFe lida() const;
  mdfetela::SessaoMDFe& s_;
};

// The radio groups of the settings windows: buttons named after their group
// with their position as the last character ("rgTipoAmb1").
int PosicaoRadioGrupo(const QGroupBox* Grupo);
void MarcaRadioGrupo(QGroupBox* Grupo, int Posicao);

// Opens the settings window on the register's current company.
void AbreConfiguracaoMDFe(mdfetela::SessaoMDFe& Sessao, const QStringList& Empresas);
