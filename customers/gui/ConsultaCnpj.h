#pragma once
// "Consulta de CNPJ" (TFormConsultaCnpj): a company's registration data for a
// CNPJ, from the tax office's inquiry (captcha typed by the user) or from the
// alternative web service, written into the register's record it was opened
// from (BuscaDadosCnpj). The switch between the two sources is kept in the
// program's ini file.
#include <QString>
#include <memory>

#include "customers/ConsultaCnpjRegras.h"
#include "customers/gui/ui_ConsultaCnpj.h"
#include "platform/gui/KvForm.h"

class TDataSet;
class TTimer;
class TKvConsultaCNPJ;

class TFormConsultaCnpj : public TForm, public Ui::TFormConsultaCnpj {
  Q_OBJECT
public:
  // ArquivoIni: the program's ini file, where the hosts and the switch live.
  explicit TFormConsultaCnpj(const QString& ArquivoIni, QWidget* owner = nullptr);
  ~TFormConsultaCnpj() override;

  TTimer* Timer1 = nullptr;
  int TempoLimiteMs = 15000;

  void Timer1Timer();
  void LabAtualizarCaptchaClick();
  void BtConsultaCnpjConsultarClick();
  void BtConsultaCnpjCapturarClick();
  bool ConsultaEnderecoAlternativo(const QString& Cnpj, bool Pergunta);
  void Label2Click();
  void Label1Click();
  // What the result fields hold now.
  DadosCnpj Dados() const;

private:
  void limpaResultado();
  void mostraDados(const DadosCnpj& D);
  QString arquivoIni_;
  ConfiguracaoCnpj config_;
  std::unique_ptr<TKvConsultaCNPJ> receita_;
};

// Opens the window for the CNPJ (as the caller's edit shows it), then writes what
// was obtained into the record (put in edit, never posted) of the table
// ("cliente", "fornec" or "clipot"), however the window was closed.
void BuscaDadosCnpj(const QString& Cnpj, TDataSet* Registro, const QString& Tabela);

// The registers' offer after a valid CNPJ was typed: with the lookup configured
// and the option on, asks whether to look it up (Contagem seconds, 0 none) and
// runs BuscaDadosCnpj; without an internet connection shows the refusal (Quem:
// "cliente" or "fornecedor", as the message names the record) and focuses Foco,
// returning false. True when the CNPJ stands.
bool OfereceConsultaCnpj(bool OpcaoLigada, const QString& Cnpj, TDataSet* Registro, const QString& Tabela,
                         const QString& Quem, QWidget* Foco, int Contagem);
// The program's ini file (kelvor.ini in the program folder).
QString ArquivoIniConsultaCnpj();
