/*
 * The stages of starting the advert service, in the order they are passed.
 */
#pragma once

enum class QMAdMobCreationStatus
{
    NotCreated = 0,
    InProgress = 1,
    Created = 2
};
