/*
 * Copies a company's data and logo into the shared Variaveis object.
 */
#include "app/core/FrmVariaveis_Empresa.h"

#include "app/core/FrmVariaveis.h"

void DefineDadosEmpresaDoPrograma(const DadosEmpresaPrograma& Dados) {
  // While Variaveis is null the call is dropped, not kept for later.
  if (!Variaveis) return;
  // All nine values are overwritten: a field empty in Dados blanks the shown one.
  Variaveis->EmpresaCnpj = Dados.Cnpj;
  Variaveis->EmpresaRazaoSocial = Dados.RazaoSocial;
  Variaveis->EmpresaEndereco = Dados.Endereco;
  Variaveis->EmpresaBairro = Dados.Bairro;
  Variaveis->EmpresaNumero = Dados.Numero;
  Variaveis->EmpresaTelefone = Dados.Telefone;
  Variaveis->EmpresaCep = Dados.Cep;
  Variaveis->EmpresaInscricaoEstadual = Dados.InscricaoEstadual;
  Variaveis->EmpresaFantasia = Dados.Fantasia;
}

void DefineLogoEmpresaDoPrograma(const QImage& Logo) {
  if (Variaveis) Variaveis->EmpresaLogo.Assign(Logo);
}
