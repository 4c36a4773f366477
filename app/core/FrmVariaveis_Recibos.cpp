/*
 * Defines the receipts' raw printer and binds further names to shared strings without copying
 * them.
 */
#include "app/core/FrmVariaveis_Recibos.h"

#include "app/core/FrmVariaveis.h"

TRAWPrinter PrintDos;

QString& LinhaEmpresa1 = NomeEmpresa;
QString& LinhaEmpresa2 = EnderecoEmpresa1;
QString& LinhaEmpresa3 = EnderecoEmpresa2;
const QString& EmpresaAtual = EmpresaLogada;
