#pragma once
// The CT-e settings window of the transport bill register (PnConfiguracao):
// the company chosen in its list becomes the register's current company (its
// settings and certificate into the component); "Gravar" writes the company's
// section of the settings file. The rules are in fiscal/cte/CteConfiguracao.
#include <QStringList>

#include "fiscal/cte/CteOperacoes.h"
#include "fiscal/gui/ui_CTeConfiguracao.h"
#include "platform/gui/KvForm.h"

class TCTeConfiguracao : public TForm, public Ui::TCTeConfiguracao {
  Q_OBJECT
public:
  TCTeConfiguracao(ctetela::SessaoCTe& Sessao, const QStringList& Empresas, QWidget* Owner = nullptr);

  void CbEmpresaChange();
  void BtGravarConfigClick();
  void btnCertificadoClick();
  void sbtnLogoMarcaClick();
  void sbPathSchemasClick();

private:
  void mostra();
  ctetela::ConfiguracaoEmpresaCTe lida() const;
  ctetela::SessaoCTe& s_;
};

// Opens the settings window on the register's current company.
void AbreConfiguracaoCTe(ctetela::SessaoCTe& Sessao, const QStringList& Empresas);
