#pragma once
// The service-visit note ("Nota de Serviço"): one A4 page holding the same note
// twice (the second copy's controls end in "1"): the company, the activity's
// number, customer, contact, address and phone, visit date, responsible and
// solver, problem and solution, the value, the signatures and the customer's
// questions. The organizer's print fills the labels and runs the report.
#include <memory>

#include "reports/gui/PrGen01.h"

class TKvNotaServico : public TForm {
  Q_OBJECT
public:
  TKvNotaServico();
  ~TKvNotaServico() override;

  std::unique_ptr<TRLReport> PrNotaServico;
  // One copy's controls.
  struct Via {
    TRLImage* Imagem;
    TRLLabel *EmpresaVenda, *Data, *QrNumero, *QrFantasia, *QrEndereco, *QrTelefone, *QrContato, *QrDataVisita,
        *QrResponsavel, *QrCriador, *QrValor;
    TRLMemo *QrProblema, *QrSolucao;
  };
  Via Vias[2];
  // The values of a note, given to both copies.
  struct Valores {
    QString Empresa, Fantasia, Criador, Responsavel, DataVisita, Numero, Problema, Solucao, Valor, Contato, Endereco,
        Telefone;
  };
  void Preenche(const Valores& V);

  void FormClose(QObject* Sender, TCloseAction& Action);
};
