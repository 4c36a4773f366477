#pragma once
// The company values the program shows (Variaveis->EmpresaCnpj ... EmpresaTelefone,
// and the logo EmpresaLogo): the settings load them, and the company heading of a
// print (CabecalhoEmpresa, common/UntFuncoesGenericas_Impressao.h) gives them the
// printed company's through these setters; everyone else only reads them.
#include <QImage>
#include <QString>

struct DadosEmpresaPrograma {
  QString Cnpj, RazaoSocial, Endereco, Bairro, Numero, Telefone, Cep, InscricaoEstadual, Fantasia;
};
void DefineDadosEmpresaDoPrograma(const DadosEmpresaPrograma& Dados);
void DefineLogoEmpresaDoPrograma(const QImage& Logo);
