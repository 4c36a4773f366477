/*
 * Gives the settings their storage by expanding the header's four lists a second time, so
 * declarations and definitions stay in step.
 */
#include "app/core/FrmVariaveis_Configuracao.h"

#define KV_DEFINE_TEXTO(nome) QString nome;
#define KV_DEFINE_INTEIRO(nome) int nome = 0;
#define KV_DEFINE_DECIMAL(nome) double nome = 0;
#define KV_DEFINE_FLAG(nome) bool nome = false;
KV_CONFIGURACAO_TEXTOS(KV_DEFINE_TEXTO)
KV_CONFIGURACAO_INTEIROS(KV_DEFINE_INTEIRO)
KV_CONFIGURACAO_DECIMAIS(KV_DEFINE_DECIMAL)
KV_CONFIGURACAO_FLAGS(KV_DEFINE_FLAG)

double& DolarDia = ValorDolar;
