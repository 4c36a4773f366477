#pragma once
// The rules of the e-commerce menu without widgets: its buttons, and what the
// configuration button may do before it starts the store program.
#include <QList>
#include <QString>
#include <functional>

#include "app/FrMenuBotoesRegras.h"

// The configuration, the companies of the group and the product register.
const QList<BotaoMenu>& BotoesMenuEcommerce();

// The notice that stops the configuration button (empty Texto: the program may
// start), in this order: outside cloud mode; the store program missing and not
// fetched (PreparaPrograma gives the message of the step that failed, empty when
// the program is there, products/EstLojaRegras.h); without the workstation's
// company.
struct AvisoEcommerce {
  QString Texto;
  QString Titulo;
  QString Tipo;
};
AvisoEcommerce ConfereEcommerce(const QString& Apelido, bool Nuvem, const std::function<QString()>& PreparaPrograma,
                                const QString& EmpresaAtual);
