#pragma once
// The logged user, as the login leaves it: every message begins with the login
// name (ApelidoLogado, app/core/FrmVariaveis.h, which also holds the user's id,
// type and access kind); the values here come from the same row of vendedor.
// The login clears them when a user leaves and fills them when the next one
// enters.
#include <QString>

extern QString NomeUsuarioLogado;        // vendedor.nome
extern QString SetorUsuarioLogado;       // vendedor.setor
extern QString SexoUsuarioLogado;        // vendedor.sexo
extern QString EmailUsuarioLogado;       // vendedor.emailusuario
extern QString EmailSenhaLogado;         // vendedor.emailsenha
extern QString EmailAssinaturaLogado;    // vendedor.EmailAssinatura: reply address of the user's e-mail
extern QString TorpedoAssinaturaLogado;  // vendedor.TorpedoAssinatura
// "S" when the previous run of the module ended without passing through its exit.
extern QString DesligamentoAnormal;
// Edition-family name shown in the main window's and the login's captions.
extern QString NomeEdicao;

// Clears the values above that describe a user (not the edition).
void LimpaUsuarioLogado();
