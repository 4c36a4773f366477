#pragma once
// The rules of the e-commerce menu without widgets: its buttons, and what the
// configuration button may do before it starts the store program.
#include <QList>
#include <QString>

#include "app/FrMenuBotoesRegras.h"

// The configuration, the companies of the group and the product register.
const QList<BotaoMenu>& BotoesMenuEcommerce();

// The notice that stops the configuration button (empty Texto: the program may
// start): outside cloud mode, without the store program, or without the
// workstation's company.
struct AvisoEcommerce {
  QString Texto;
  QString Titulo;
  QString Tipo;
};
AvisoEcommerce ConfereEcommerce(const QString& Apelido, bool Nuvem, bool ProgramaExiste, const QString& EmpresaAtual);
